/*
 * Turns kestrel-cli's arguments into CliOptions. A tools::OptionParser collects the flags and the
 * line, link and pass-through options; the remaining words must be one command code and at most
 * one data word. The data become Windows-1251 bytes, either from hex pairs (--raw-hex) or through
 * TypedField as the last field. Their converted length is then checked against kMaxRequestData.
 */
#include "CliOptions.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <vector>

#include "RequestFrame.h"
#include "ToolOptions.h"
#include "TypedField.h"

// main appends the pass-through usage, kLinkOptionsUsage and kCliExitStatuses to this text.
const char* const kCliUsage =
    "usage: kestrel-cli [--baud N] [--pass-through auto|0|1] [--json] [--raw-hex] [--trace]\n"
    "         [--trace-file FILE] [--trace-no-times] [--quick] [--port] PORT [--] COMMAND [DATA]\n"
    "  PORT     COM1 ... COM50 (COMn is /dev/ttyS(n-1), on Windows the port COMn)\n"
    "           or a device path such as /dev/ttyUSB0\n"
    "  N        9600, 19200 (the default), 57600 or 115200\n"
    "  COMMAND  command code, 0 to 255\n"
    "  DATA     data field in UTF-8, sent in Windows-1251; with --raw-hex, bytes in hex "
    "(\"4A58\")\n"
    "  --baud N                  line speed\n"
    "  --json                    the result as one JSON object\n"
    "  --raw-hex                 DATA given as hex bytes\n"
    "  -h, --help                show this help and exit\n"
    "  --version                 show the version and exit\n"
    "  --                        ends the options: data that begin with - go after it\n";

const char* const kCliExitStatuses =
    "exit status: 0 done, 1 printer error flag, 2 timeout/NAK/checksum, 3 refused, 4 port not "
    "opened or lost,\n"
    "             5 standard output could not be written\n";

namespace {

// Whitespace anywhere is dropped, then each pair of digits becomes one byte. For example, " 4A 58"
// gives the two bytes 0x4A and 0x58.
std::optional<std::string> ParseHex(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    // An odd digit count such as "4A5" cannot be split into pairs.
    if (digits.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        unsigned value = 0;
        auto [stop, error] = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
        // A pair like "4G" stops short. A 00 pair is refused because main passes the data as a C
        // string, where a zero byte would end it.
        if (error != std::errc() || stop != digits.data() + i + 2 || value == 0)
            return std::nullopt;
        bytes += static_cast<char>(value);
    }
    return bytes;
}

}  // namespace

std::optional<CliOptions> ParseCliOptions(int argc, char** argv, std::string& error) {
    CliOptions options;
    bool rawHex = false;
    tools::OptionParser parser;
    parser.addLine(options.line);
    parser.addFlag("--json", options.json);
    parser.addFlag("--raw-hex", rawHex);
    AddLinkOptions(parser, options.link);
    tools::AddPassThroughOption(parser, options.passThrough);
    if (!parser.parse(argc, argv, error)) return std::nullopt;
    const std::vector<std::string>& words = parser.words();
    // One or two remaining words are accepted: the first is the command code, the second the data.
    if (words.empty() || words.size() > 2)
        return error = "a port and a command code are needed", std::nullopt;
    std::optional<int> command = tools::ParseNumber(words[0], 0, 255);
    if (!command) return error = "the command code must be 0 to 255", std::nullopt;
    options.command = *command;
    // Without a data word the data are empty, which both conversions below accept.
    const std::string data = words.size() == 2 ? words[1] : "";
    if (rawHex) {
        std::optional<std::string> bytes = ParseHex(data);
        if (!bytes)
            return error = "--raw-hex data must be pairs of hex digits, none 00", std::nullopt;
        options.data = *bytes;
    } else {
        // The data field as a whole: commas in it separate the command's own fields.
        std::optional<std::string> windows1251 = TypedField(data, "DATA", FieldPlace::Last, error);
        // TypedField has already set error; the suffix tells the user no command went out.
        if (!windows1251) return error += "; nothing was sent", std::nullopt;
        // The length check below measures these converted bytes, not the typed UTF-8: a Cyrillic
        // letter is two bytes typed and one sent.
        options.data = *windows1251;
    }
    // Judged here, before the port is opened and the printer asked for its switches.
    if (options.data.size() > kMaxRequestData)
        return error = "the data are " + std::to_string(options.data.size()) +
                       " bytes long, a request carries at most " + std::to_string(kMaxRequestData) +
                       "; nothing was sent",
               std::nullopt;
    return options;
}
