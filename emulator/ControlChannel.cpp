/*
 * Runs one line typed on the emulator's control channel. The line is split into words and
 * dispatched on the first word to a helper. Each helper checks its arguments, then changes the
 * line faults or the virtual printer's state inside PtyPrinter's withFaults or withPrinter
 * callbacks. It returns the reply text: "ok", a usage line, an out-of-range refusal, or the text
 * asked for. Modem commands are tried before all others, so a word RunModemControl accepts never
 * reaches the checks below it. Numbers are read by Number, which needs the whole word to be
 * non-negative digits, and by NumberUpTo, which adds an upper bound.
 */
#include "ControlChannel.h"

#include <charconv>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

#include "ModemControl.h"
#include "Windows1251.h"

namespace emulator {

// The "help" reply, followed there by kModemControlHelp; each entry names a word that
// RunControlCommand dispatches, so a new command needs a line here as well.
const char* const kControlHelp =
    "nak N | silent N | bad-checksum N        the next N requests\n"
    "nak-command CODE | nak-command off       NAK every request with this command code\n"
    "garble drop|stray-start|early-end        the next answer\n"
    "trailing HEX                             bytes after the next answer\n"
    "syn SECONDS | syn forever | syn off      SYN before the next answer / until off (4.4: 4.4 s)\n"
    "seq HEX | cmd N                          the next answer carries another SEQ / CMD\n"
    "slow MS                                  every answer MS later\n"
    "late-copy MS | late-copy off             every answer once more, MS later\n"
    "status set|clear BYTE MASK               force status bits (BYTE 0-5, MASK hex)\n"
    "paper out|near|in, cover open|closed, display on|off, ram-reset\n"
    "fm formatted|fiscalized|tax-rates|numbers|read-only|full on|off\n"
    "receipt fiscal|refund|non-fiscal|none    leave the printer with a receipt open\n"
    "codepage 1251|printer                    switch Sw4 off / on\n"
    "fast on|off                              commands take no time / real time\n"
    "hangup | replug                          pull the line out / plug a new one in\n"
    "answer CODE TEXT|empty|off               what every request CODE answers, as given\n"
    "show display | show tape | show journal | path | help\n";

namespace {

using Words = std::vector<std::string>;

// Splits on any run of whitespace, so extra blanks between words change nothing; a blank line
// gives no words, and the caller answers it with an empty reply.
Words Split(const std::string& line) {
    std::istringstream stream(line);
    Words words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// from_chars for long accepts a leading '-', so negative values are refused here explicitly; stray
// characters after the digits, an empty text or a value too big for long all give nothing.
std::optional<long> Number(const std::string& text, int base = 10) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// Bounds that keep every control value meaningful once turned into a count or a duration.
constexpr long kMostRequests = std::numeric_limits<int>::max();
// One day; a longer wait is asked for with "syn forever".
constexpr long kMostSynSeconds = 24 * 60 * 60;  // longer: syn forever
constexpr long kMostSlowMs = 60 * 60 * 1000;

// A whole number from 0 to `most`. Otherwise nothing, with `refusal` saying why when the text
// is a number out of range (left empty when it is no number at all).
std::optional<long> NumberUpTo(const std::string& text, long most, std::string& refusal,
                               int base = 10) {
    const std::optional<long> value = Number(text, base);
    // Tells an out-of-range number from a word that is no number. "99999999999999999999" overflows
    // long, so Number fails, but it is all digits and gets a refusal. "-5" or "x" gets no refusal,
    // and the caller shows its usage line.
    const bool digitsOnly =
        !text.empty() && text.find_first_not_of(base == 16 ? "0123456789abcdefABCDEF"
                                                           : "0123456789") == std::string::npos;
    if (value && *value <= most) return value;
    if (digitsOnly)
        refusal = "refused: " + text + " is out of range (0 to " + std::to_string(most) + ")";
    return std::nullopt;
}

// Whole seconds, or seconds with up to three decimals ("4.4"), in milliseconds.
std::optional<long> SynMilliseconds(const std::string& text, std::string& refusal) {
    // "4.4": point is 1 and the seconds "4" give 4. The decimals "4" are padded twice by the loop
    // below to 400, so the result is 4400 ms. "4" alone gives 4000. "4." and "4.1234" give nothing
    // and no refusal, and so do "forever" and "off", which the caller handles itself.
    const std::size_t point = text.find('.');
    const std::optional<long> seconds = NumberUpTo(text.substr(0, point), kMostSynSeconds, refusal);
    if (!seconds) return std::nullopt;
    if (point == std::string::npos) return *seconds * 1000;
    const std::string decimals = text.substr(point + 1);
    const std::optional<long> fraction = Number(decimals);
    if (!fraction || decimals.size() > 3) return std::nullopt;
    long ms = *fraction;
    for (std::size_t digits = decimals.size(); digits < 3; ++digits) ms *= 10;
    return *seconds * 1000 + ms;
}

// "answer CODE TEXT|empty|off": every request with this code is answered with TEXT (after the
// printer has done what it asks), with no data for "empty", as the printer itself for "off".
std::string Answer(PtyPrinter& printer, const Words& words) {
    // Exactly three words are needed, so TEXT is a single word without blanks; the code must be 0
    // to 255.
    const std::optional<long> code = words.size() == 3 ? Number(words[1]) : std::nullopt;
    if (!code || *code > 255) return "usage: answer CODE TEXT|empty|off";
    const std::string& text = words[2];
    // Answers are kept in the printer state keyed by command code. "off" removes the entry,
    // "empty" stores an empty text, and any other text is stored converted to Windows-1251.
    printer.withPrinter([&](VirtualPrinter& p) {
        std::map<int, std::string>& answers = p.state().answers;
        if (text == "off")
            answers.erase(static_cast<int>(*code));
        else
            answers[static_cast<int>(*code)] = text == "empty" ? "" : Utf8ToWindows1251(text);
    });
    return "ok";
}

// Reads pairs of hex digits, such as "1603" into 0x16 0x03. An odd length or a pair that is not
// hex gives nothing. An empty text gives no bytes, and "trailing" refuses that.
std::optional<Bytes> Hex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::optional<long> value = Number(text.substr(i, 2), 16);
        if (!value) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*value));
    }
    return bytes;
}

// Three-valued: nothing for any other word. Callers that put it in a condition test only that the
// word was one of the two, then read the word itself.
std::optional<bool> OnOff(const std::string& word, const char* on, const char* off) {
    if (word == on) return true;
    if (word == off) return false;
    return std::nullopt;
}

// `field` points into LineFaults, so nak, silent and bad-checksum share this routine. The bound of
// int's largest value keeps the cast below exact, and an out-of-range refusal is returned before
// the usage line.
std::string Counted(PtyPrinter& printer, const Words& words, int LineFaults::*field) {
    std::string refusal;
    const std::optional<long> count =
        words.size() == 2 ? NumberUpTo(words[1], kMostRequests, refusal) : std::nullopt;
    if (!refusal.empty()) return refusal;
    if (!count) return "usage: " + words[0] + " N";
    printer.withFaults([&](LineFaults& faults) { faults.*field = static_cast<int>(*count); });
    return "ok";
}

std::string Show(PtyPrinter& printer, const std::string& what) {
    std::string text;
    // The journal is read without withPrinter. Each entry gives its command number, a mark when
    // the frame was bad, and its data converted from Windows-1251. An empty journal answers with
    // an empty text.
    if (what == "journal") {
        for (const JournalEntry& entry : printer.journal())
            text += std::to_string(entry.command) + (entry.valid ? " " : " (bad frame) ") +
                    Windows1251ToUtf8(entry.data) + "\n";
        return text;
    }
    printer.withPrinter([&](VirtualPrinter& p) {
        // The two display rows, each framed by '|' so trailing blanks show.
        if (what == "display") text = "|" + p.displayRow(0) + "|\n|" + p.displayRow(1) + "|\n";
        if (what == "tape")
            for (const std::string& line : p.state().tape) text += line + "\n";
    });
    // An empty tape is a valid answer, so an empty text means an unknown word only for words other
    // than "tape".
    return text.empty() && what != "tape" ? "usage: show display|tape|journal" : text;
}

std::string PrinterFlag(PtyPrinter& printer, const Words& words) {
    // Maps each "fm" word to the FiscalMemory flag it switches, so one line handles all six.
    static const std::map<std::string, bool FiscalMemory::*> kFiscalMemory = {
        {"formatted", &FiscalMemory::formatted},   {"fiscalized", &FiscalMemory::fiscalized},
        {"tax-rates", &FiscalMemory::taxRatesSet}, {"numbers", &FiscalMemory::numbersProgrammed},
        {"read-only", &FiscalMemory::readOnly},    {"full", &FiscalMemory::full},
    };
    const std::string& command = words[0];
    const std::string value = words.size() > 1 ? words[1] : "";
    std::string reply = "ok";
    printer.withPrinter([&](VirtualPrinter& p) {
        PrinterState& s = p.state();
        // "in" clears both paper flags, "near" sets only the near-end flag, and "out" sets only
        // the out flag.
        if (command == "paper" && (value == "out" || value == "near" || value == "in")) {
            s.paperOut = value == "out";
            s.paperNearEnd = value == "near";
        } else if (command == "cover" && OnOff(value, "open", "closed")) {
            s.coverOpen = value == "open";
        } else if (command == "display" && OnOff(value, "on", "off")) {
            s.displayConnected = value == "on";
        } else if (command == "ram-reset") {
            p.ramReset();
        } else if (command == "codepage" && OnOff(value, "1251", "printer")) {
            p.setWindows1251Mode(value == "1251");
        } else if (command == "receipt" && value == "fiscal") {
            s.receipt = Receipt{ReceiptKind::Fiscal, 1};
        } else if (command == "receipt" && value == "refund") {
            s.receipt = Receipt{ReceiptKind::Refund, 1};
        } else if (command == "receipt" && value == "non-fiscal") {
            s.receipt = Receipt{ReceiptKind::NonFiscal, 1};
        } else if (command == "receipt" && value == "none") {
            s.receipt = Receipt{};
        } else if (command == "fm" && words.size() == 3 && kFiscalMemory.count(value) &&
                   OnOff(words[2], "on", "off")) {
            s.fiscalMemory.*kFiscalMemory.at(value) = words[2] == "on";
        } else {
            reply = "usage: see help";
        }
    });
    return reply;
}

std::string StatusBits(PtyPrinter& printer, const Words& words) {
    // Exactly four words: BYTE 0 to 5 in decimal, MASK up to 7F in hex.
    const std::optional<long> byte = words.size() == 4 ? Number(words[2]) : std::nullopt;
    const std::optional<long> mask = words.size() == 4 ? Number(words[3], 16) : std::nullopt;
    if (!byte || *byte > 5 || !mask || *mask > 0x7F || (words[1] != "set" && words[1] != "clear"))
        return "usage: status set|clear BYTE MASK";
    printer.withPrinter([&](VirtualPrinter& p) {
        // Setting bits also removes them from the opposite forced mask, so a bit is never forced
        // both ways. "status set 2 41" ORs 0x41 into forcedSet[2] and clears those two bits in
        // forcedClear[2].
        auto& add = words[1] == "set" ? p.forcedSet : p.forcedClear;
        auto& remove = words[1] == "set" ? p.forcedClear : p.forcedSet;
        add[static_cast<std::size_t>(*byte)] |= static_cast<std::uint8_t>(*mask);
        remove[static_cast<std::size_t>(*byte)] &= static_cast<std::uint8_t>(~*mask);
    });
    return "ok";
}

std::string LineFault(PtyPrinter& printer, const Words& words) {
    const std::string& command = words[0];
    const std::string value = words.size() > 1 ? words[1] : "";
    std::string refusal;
    if (command == "garble") {
        static const std::map<std::string, Garble> kKinds = {{"drop", Garble::DropBytes},
                                                             {"stray-start", Garble::StrayStart},
                                                             {"early-end", Garble::EarlyEnd}};
        if (!kKinds.count(value)) return "usage: garble drop|stray-start|early-end";
        printer.withFaults([&](LineFaults& f) { f.garbleNext = kKinds.at(value); });
    } else if (command == "trailing") {
        // The words after "trailing" are joined, so the bytes may be typed with or without blanks.
        std::string hex;  // "1603" or "16 03"
        for (std::size_t i = 1; i < words.size(); ++i) hex += words[i];
        const std::optional<Bytes> bytes = Hex(hex);
        if (!bytes || bytes->empty()) return "usage: trailing HEX (one byte or more, as 1603)";
        printer.withFaults([&](LineFaults& f) { f.trailingNext = *bytes; });
    } else if (command == "syn") {
        const std::optional<long> ms = SynMilliseconds(value, refusal);
        if (!refusal.empty()) return refusal;
        if (value != "forever" && value != "off" && !ms) return "usage: syn SECONDS|forever|off";
        // "forever" and "off" both leave ms empty, so synFor becomes 0. Only "forever" sets
        // synForever, and any other value clears it.
        printer.withFaults([&](LineFaults& f) {
            f.synForever = value == "forever";
            f.synFor = std::chrono::milliseconds(ms.value_or(0));
        });
    } else if (command == "seq" || command == "cmd") {
        // SEQ is read as hex and CMD as decimal; both must fit in one byte.
        const std::optional<long> number = Number(value, command == "seq" ? 16 : 10);
        if (!number || *number > 255) return "usage: seq HEX | cmd N";
        printer.withFaults([&](LineFaults& f) {
            (command == "seq" ? f.sequenceNext : f.commandNext) =
                static_cast<std::uint8_t>(*number);
        });
    } else if (command == "nak-command") {
        const std::optional<long> code = Number(value);
        // "off" is no number, so code stays empty and the stored command is cleared.
        if (value != "off" && (!code || *code > 255)) return "usage: nak-command CODE|off";
        printer.withFaults([&](LineFaults& f) {
            f.nakCommand =
                code ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*code)) : std::nullopt;
        });
    } else if (command == "late-copy") {
        const std::optional<long> ms = NumberUpTo(value, kMostSlowMs, refusal);
        if (!refusal.empty()) return refusal;
        if (!ms && value != "off") return "usage: late-copy MS|off";
        printer.withFaults([&](LineFaults& f) {
            // "off" empties copyAfter; a number sets the delay, up to one hour.
            f.copyAfter = ms ? std::optional(std::chrono::milliseconds(*ms)) : std::nullopt;
        });
    } else {  // slow
        const std::optional<long> ms = NumberUpTo(value, kMostSlowMs, refusal);
        if (!refusal.empty()) return refusal;
        if (!ms) return "usage: slow MS";
        printer.withFaults([&](LineFaults& f) { f.slowBy = std::chrono::milliseconds(*ms); });
    }
    return "ok";
}

}  // namespace

std::string RunControlCommand(PtyPrinter& printer, const std::string& line) {
    const Words words = Split(line);
    if (words.empty()) return "";
    const std::string& command = words[0];
    // The modem commands' help follows the printer's own.
    if (command == "help") return std::string(kControlHelp) + kModemControlHelp;
    if (const std::optional<std::string> reply = RunModemControl(printer, words)) return *reply;
    if (command == "path") return printer.path();
    if (command == "nak") return Counted(printer, words, &LineFaults::nakNext);
    if (command == "silent") return Counted(printer, words, &LineFaults::silentNext);
    if (command == "bad-checksum") return Counted(printer, words, &LineFaults::badChecksumNext);
    if (command == "garble" || command == "trailing" || command == "syn" || command == "seq" ||
        command == "cmd" || command == "slow" || command == "late-copy" ||
        command == "nak-command")
        return LineFault(printer, words);
    if (command == "status") return StatusBits(printer, words);
    if (command == "answer") return Answer(printer, words);
    if (command == "show" && words.size() == 2) return Show(printer, words[1]);
    // A "fast" or "show" line with other words reaches the unknown-command reply.
    if (command == "fast" && words.size() == 2 && OnOff(words[1], "on", "off")) {
        printer.setFast(words[1] == "on");
        return "ok";
    }
    if (command == "hangup") {
        printer.hangUp();
        return "ok";
    }
    // After a replug the reply is the new line's path, or the printer's error text when it failed.
    if (command == "replug") return printer.replug() ? printer.path() : printer.error();
    if (command == "paper" || command == "cover" || command == "display" ||
        command == "ram-reset" || command == "codepage" || command == "receipt" || command == "fm")
        return PrinterFlag(printer, words);
    return "unknown command; try help";
}

}  // namespace emulator
