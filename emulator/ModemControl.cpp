/*
 * Runs the modem control commands. RunModemControl matches the first word and returns a reply
 * line, or nothing so that other command sets can be tried. Each read or change of PrinterState
 * runs inside printer.withPrinter, which hands a VirtualPrinter to a lambda. Replies are built
 * inside that lambda and returned after it. Values are stored as given, apart from the two-digit
 * hex state byte and the comma checks on single values.
 */
#include "ModemControl.h"

#include <charconv>
#include <cstdio>

#include "DataFields.h"

namespace emulator {

const char* const kModemControlHelp =
    "network F0,F1,..                         what command 37 answers, as given\n"
    "modem state HEX                          the modem state byte (00-FF)\n"
    "modem undelivered|personalised DATE TIME the dates and times of the state report\n"
    "id-dev TEXT                              what command 255 answers (ID_DEV in decimal)\n"
    "serial-number TEXT                       the factory number command 90 answers\n"
    "show network | show modem\n";

namespace {

using Words = std::vector<std::string>;

std::optional<std::uint8_t> StateByte(const std::string& text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    // Exactly two hex digits are accepted: "7" and "0A0" are refused, and "ff" gives 0xFF.
    if (text.size() != 2 || error != std::errc() || stop != end) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::string Modem(PtyPrinter& printer, const Words& words) {
    std::string reply = "ok";
    printer.withPrinter([&](VirtualPrinter& p) {
        PrinterState& s = p.state();
        // A state byte is parsed only for exactly three words with "state" second. A bad hex byte
        // falls through to the usage reply, because the other branches need four words.
        const std::optional<std::uint8_t> state =
            words.size() == 3 && words[1] == "state" ? StateByte(words[2]) : std::nullopt;
        if (state) {
            s.modemState = *state;
        } else if (words.size() == 4 && words[1] == "undelivered") {
            // Dates and times are stored as typed, with no check of their form.
            s.firstUndeliveredDate = words[2];
            s.firstUndeliveredTime = words[3];
        } else if (words.size() == 4 && words[1] == "personalised") {
            s.personalisationDate = words[2];
            s.personalisationTime = words[3];
        } else {
            reply = "usage: modem state HEX | modem undelivered|personalised DATE TIME";
        }
    });
    return reply;
}

std::string Show(PtyPrinter& printer, const std::string& what) {
    std::string text;
    printer.withPrinter([&](VirtualPrinter& p) {
        const PrinterState& s = p.state();
        if (what == "network") {
            // Fields are joined with commas, so an empty list prints as an empty line.
            for (std::size_t i = 0; i < s.network.size(); ++i)
                text += (i ? "," : "") + s.network[i];
        } else {
            char state[3];
            // "%02X" of one byte fills the three-byte buffer: two digits and the terminator.
            std::snprintf(state, sizeof state, "%02X", s.modemState);
            text = std::string(state) + "," + s.firstUndeliveredDate + "," +
                   s.firstUndeliveredTime + "," + s.personalisationDate + "," +
                   s.personalisationTime + " ID_DEV " + s.idDev;
        }
    });
    return text + "\n";
}

}  // namespace

std::optional<std::string> RunModemControl(PtyPrinter& printer, const Words& words) {
    if (words.empty()) return std::nullopt;
    const std::string& command = words[0];
    // "show" with any other word is not handled here and ends as nothing.
    if (command == "show" && words.size() == 2 && (words[1] == "network" || words[1] == "modem"))
        return Show(printer, words[1]);
    if (command == "modem") return Modem(printer, words);
    if (command == "network") {
        if (words.size() != 2) return "usage: network F0,F1,..";
        // The fields come from one word, so none can hold a space; empty fields are kept, and
        // "a,,b" stores three.
        printer.withPrinter([&](VirtualPrinter& p) { p.state().network = SplitFields(words[1]); });
        return "ok";
    }
    if (command == "id-dev") {
        // Exactly one word without a comma is accepted; anything else leaves idDev unchanged.
        if (words.size() != 2 || words[1].find(',') != std::string::npos)
            return "usage: id-dev TEXT";
        printer.withPrinter([&](VirtualPrinter& p) { p.state().idDev = words[1]; });
        return "ok";
    }
    // Tells printers on one bench apart.
    if (command == "serial-number") {
        if (words.size() != 2 || words[1].find(',') != std::string::npos)
            return "usage: serial-number TEXT";
        printer.withPrinter([&](VirtualPrinter& p) { p.state().serialNumber = words[1]; });
        return "ok";
    }
    // An unknown first word gives nothing, not a usage line.
    return std::nullopt;
}

}  // namespace emulator
