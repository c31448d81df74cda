// Feeds arbitrary text to everything a person types: the tools' command line, whole numbers,
// amounts, the drawer's pulse, dates, times, the network page's addresses and numbers, passwords
// and names. What must hold for any input: it is refused with a message, or it goes to the
// printer exactly as meant (read, written out, read again gives the same value).
//
// Input: byte 0 picks what is typed, byte 1 holds options of that kind (bit 0: the last field of
// the data, cash out, operation options kept, DHCP on); the rest is the text, its words or boxes
// separated by 0x00.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ClockAndTaxes.h"
#include "DrawerAndCash.h"
#include "InMemoryPrinter.h"
#include "LinkOptions.h"
#include "LinkState.h"
#include "MessageBox.h"
#include "NetworkSettings.h"
#include "NumberText.h"
#include "Results.h"
#include "ToolOptions.h"
#include "TypedField.h"
#include "Windows1251.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\0', start);
        words.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return words;
        start = end + 1;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number as typed (blanks around it, a sign, one point or comma) written the one way
// its value is written: "-12.5" for " -012,50 ". Nothing for a text of another shape.
std::optional<std::string> DecimalValue(std::string_view text, bool wholeOnly) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const std::size_t separator = text.find_first_of(".,");
    std::string whole(text.substr(0, separator));
    std::string fraction(separator == std::string_view::npos ? "" : text.substr(separator + 1));
    if (wholeOnly && separator != std::string_view::npos) return std::nullopt;
    if (whole.empty() && fraction.empty()) return std::nullopt;
    for (const std::string* part : {&whole, &fraction})
        if (!std::all_of(part->begin(), part->end(), IsDigit)) return std::nullopt;
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    fraction.erase(std::min(fraction.find_last_not_of('0') + 1, fraction.size()));
    const std::string value =
        (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction);
    return (negative && value != "0" ? "-" : "") + value;
}

// The tools' command line: read, written out in full, read again: the same settings and words.
struct CommandLine {
    tools::LineOptions line;
    tools::PasswordOptions passwords;
    LinkOptions link;
    bool json = false;
    bool help = false;
    std::vector<std::string> words;
    bool operator==(const CommandLine& other) const {
        return line.port == other.line.port && line.baud == other.line.baud &&
               passwords.cashier == other.passwords.cashier &&
               passwords.cashierPassword == other.passwords.cashierPassword &&
               passwords.programmingPassword == other.passwords.programmingPassword &&
               passwords.reportsPassword == other.passwords.reportsPassword &&
               link.trace == other.link.trace && link.traceFile == other.link.traceFile &&
               link.traceWithoutTimes == other.link.traceWithoutTimes &&
               link.quick == other.link.quick && json == other.json && help == other.help &&
               words == other.words;
    }
};

std::optional<CommandLine> ReadCommandLine(const std::vector<std::string>& arguments,
                                           bool keepUnknown) {
    CommandLine read;
    tools::OptionParser parser;
    parser.addLine(read.line);
    parser.addPasswords(read.passwords);
    parser.addFlag("--json", read.json);
    parser.addHelp(read.help);
    AddLinkOptions(parser, read.link);
    if (keepUnknown) parser.keepUnknownOptions();
    std::string error;
    if (!parser.parse(arguments, error)) {
        Check(!error.empty());
        return std::nullopt;
    }
    read.words = parser.words();
    return read;
}

std::vector<std::string> WrittenOut(const CommandLine& read) {
    std::vector<std::string> arguments = {"--baud", std::to_string(read.line.baud), "--cashier",
                                          std::to_string(read.passwords.cashier)};
    if (!read.line.port.empty()) arguments.insert(arguments.end(), {"--port", read.line.port});
    arguments.insert(arguments.end(), {"--cashier-password", read.passwords.cashierPassword,
                                       "--programming-password", read.passwords.programmingPassword,
                                       "--reports-password", read.passwords.reportsPassword});
    if (!read.link.traceFile.empty())
        arguments.insert(arguments.end(), {"--trace-file", read.link.traceFile});
    for (const auto& [on, name] : {std::pair{read.json, "--json"},
                                   {read.help, "--help"},
                                   {read.link.trace, "--trace"},
                                   {read.link.traceWithoutTimes, "--trace-no-times"},
                                   {read.link.quick, "--quick"}})
        if (on) arguments.push_back(name);
    arguments.push_back("--");
    arguments.insert(arguments.end(), read.words.begin(), read.words.end());
    return arguments;
}

void CheckCommandLine(std::string_view text, bool keepUnknown) {
    const std::vector<std::string> arguments = Words(text);
    const std::optional<CommandLine> read = ReadCommandLine(arguments, keepUnknown);
    if (!read) return;
    Check(std::find(std::begin(tools::kLineSpeeds), std::end(tools::kLineSpeeds),
                    read->line.baud) != std::end(tools::kLineSpeeds));
    Check(read->passwords.cashier >= 0 && read->passwords.cashier <= 99999);
    Check(!read->line.port.empty() || read->help);
    // A port that was no option's value is never something that looks like an option.
    if (std::find(arguments.begin(), arguments.end(), "--port") == arguments.end() &&
        std::none_of(arguments.begin(), arguments.end(),
                     [](const std::string& a) { return a.rfind("--port=", 0) == 0; }))
        Check(read->line.port.size() < 2 || read->line.port[0] != '-' ||
              IsDigit(read->line.port[1]) || read->line.port[1] == '.' ||
              read->line.port[1] == ',');
    std::string refusal;
    for (const std::string* password :
         {&read->passwords.cashierPassword, &read->passwords.programmingPassword,
          &read->passwords.reportsPassword})
        Check(TypedField(*password, "p", FieldPlace::Middle, refusal).has_value());
    const std::optional<CommandLine> again = ReadCommandLine(WrittenOut(*read), keepUnknown);
    Check(again && *again == *read);
}

void CheckWholeNumber(std::string_view text) {
    const std::optional<int> value = ParseWholeNumber(text);
    const std::optional<std::string> meant = DecimalValue(text, true);
    if (!value) return;
    Check(meant && *meant == std::to_string(*value));
    Check(ParseWholeNumber(std::to_string(*value)) == value);
}

// A password or a name: in Windows-1251 it says what was typed; in the middle of the data it
// holds no comma.
void CheckTypedField(std::string_view text, bool last) {
    std::string refusal;
    const std::optional<std::string> field =
        TypedField(text, "поле", last ? FieldPlace::Last : FieldPlace::Middle, refusal);
    if (!field) {
        Check(!refusal.empty());
        return;
    }
    Check(Windows1251ToUtf8(*field) == text);
    Check(field->find('\0') == std::string::npos);
    Check(last || field->find(',') == std::string::npos);
}

// A date box: the printer's date read back is the date typed.
void CheckDate(std::string_view text) {
    const std::optional<std::string> printerDate = PrinterDate(text);
    if (!printerDate) return;
    Check(text.size() >= 8);
    Check(BoxDate(*printerDate) == std::string(text.substr(0, 8)));
    Check(PrinterDate(*BoxDate(*printerDate)) == printerDate);
}

// A time typed on the command line goes out as typed, once it reads as a time.
void CheckTime(std::string_view text) {
    if (text.size() != 5 || !BoxTime(text)) return;
    Check(*BoxTime(text) == text);
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    Check(IsDigit(text[0]) && IsDigit(text[1]) && text[2] == ':' && IsDigit(text[3]) &&
          IsDigit(text[4]) && hours < 24 && minutes < 60);
}

// The network page's boxes: the record sent, read back as the page reads the printer's answer,
// gives the same values, and sent again the same record.
void CheckNetworkBoxes(std::string_view text, bool dhcp) {
    NetworkBoxes boxes;
    boxes.dhcp = dhcp;
    const std::vector<std::string> words = Words(text);
    for (std::size_t i = 0; i < boxes.texts.size() && i < words.size(); ++i)
        boxes.texts[i] = words[i];
    const NetworkRecordDecision decision = NetworkRecordFromBoxes(boxes);
    if (!decision.data) {
        Check(!decision.refusal.empty());
        return;
    }
    std::vector<std::string> fields = {""};
    for (char c : *decision.data) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    Check(fields.size() == kNetworkFields);
    const NetworkReading reading = ReadNetworkAnswer(fields);
    Check(reading.complete() && reading.dhcp == dhcp);
    for (std::size_t box = 0; box < kNetworkBoxes; ++box) {
        if (box < kNetworkAddresses)
            Check(AddressToField(reading.decoded[box]) == AddressToField(boxes.texts[box]));
        else
            Check(DecimalValue(boxes.texts[box], true) == reading.decoded[box]);
    }
    NetworkBoxes again{dhcp, {}};
    std::copy(reading.decoded.begin(), reading.decoded.end(), again.texts.begin());
    Check(NetworkRecordFromBoxes(again).data == decision.data);
}

// The operations that send what was typed, on the virtual printer in memory: refused with a
// message and nothing sent, or the data field sent holds the value typed.
class Operations {
  public:
    Operations() {
        SetMessageBox([this](std::string_view text, MessageKind) { messages_.emplace_back(text); });
        BindMainWindowResults(&results_);
    }

    void checkCash(std::string_view text, bool out) {
        const std::vector<InMemoryPrinter::Sent> sent = run([&] {
            MoveServiceCash(surroundings_, out ? CashDirection::Out : CashDirection::In, text);
        });
        if (sent.empty()) return Check(!messages_.empty());
        Check(sent.size() == 1 && sent[0].command == 70);
        const std::optional<std::string> meant = DecimalValue(text, false);
        Check(meant && meant->front() != '-' && *meant != "0");
        Check(DecimalValue(sent[0].data, false) == (out ? "-" : "") + *meant);
    }

    void checkDrawer(std::string_view text) {
        const std::vector<InMemoryPrinter::Sent> sent =
            run([&] { OpenCashDrawer(surroundings_, text); });
        if (sent.empty()) return Check(!messages_.empty());
        Check(sent.size() == 1 && sent[0].command == 106);
        Check(DecimalValue(sent[0].data, true) == DecimalValue(text, true));
    }

  private:
    class Quiet final : public WindowlessHost {
      public:
        void show(const std::string& text, MessageKind kind) override { ShowMessage(text, kind); }
    };

    template <typename Operation>
    std::vector<InMemoryPrinter::Sent> run(Operation operation) {
        Link() = LinkState{};
        InMemoryPrinter printer;
        printer.attach();
        messages_.clear();
        operation();
        return printer.journal;
    }

    ResultState results_;
    Quiet surroundings_;
    std::vector<std::string> messages_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    const bool option = data[1] & 1;
    static Operations operations;
    switch (data[0] % 8) {
        case 0:
            CheckCommandLine(text, option);
            break;
        case 1:
            CheckWholeNumber(text);
            break;
        case 2:
            operations.checkCash(text, option);
            break;
        case 3:
            operations.checkDrawer(text);
            break;
        case 4:
            CheckDate(text);
            break;
        case 5:
            CheckTime(text);
            break;
        case 6:
            CheckNetworkBoxes(text, option);
            break;
        default:
            CheckTypedField(text, option);
            break;
    }
    return 0;
}
