#include "CliOptions.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <vector>

#include "Windows1251.h"

const char* const kCliUsage =
    "usage: kestrel-cli [--baud N] [--pass-through 0|1] [--json] [--raw-hex] PORT COMMAND [DATA]\n"
    "  PORT     COM1 ... COM50 (COMn is /dev/ttyS(n-1)) or a device path such as /dev/ttyUSB0\n"
    "  COMMAND  command code, 0 to 255\n"
    "  DATA     data field in UTF-8, sent in Windows-1251; with --raw-hex, bytes in hex "
    "(\"4A58\")\n"
    "exit status: 0 done, 1 printer error flag, 2 timeout/NAK/checksum, 3 refused, 4 port not "
    "opened,\n"
    "             5 standard output could not be written\n";

namespace {

std::optional<int> ParseInt(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<std::string> ParseHex(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    if (digits.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        unsigned value = 0;
        auto [stop, error] = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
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
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--raw-hex") {
            rawHex = true;
        } else if (argument == "--baud" && hasValue) {
            std::optional<int> baud = ParseInt(argv[++i], 1, 4000000);
            if (!baud) return error = "--baud needs a positive number", std::nullopt;
            options.baud = *baud;
        } else if (argument == "--pass-through" && hasValue) {
            std::optional<int> flag = ParseInt(argv[++i], 0, 1);
            if (!flag) return error = "--pass-through takes 0 or 1", std::nullopt;
            options.passThrough = *flag;
        } else if (argument.rfind("--", 0) == 0) {
            return error = "unknown or incomplete option " + argument, std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() < 2 || positional.size() > 3)
        return error = "a port and a command code are needed", std::nullopt;
    options.port = positional[0];
    std::optional<int> command = ParseInt(positional[1], 0, 255);
    if (!command) return error = "the command code must be 0 to 255", std::nullopt;
    options.command = *command;
    const std::string data = positional.size() == 3 ? positional[2] : "";
    if (rawHex) {
        std::optional<std::string> bytes = ParseHex(data);
        if (!bytes)
            return error = "--raw-hex data must be pairs of hex digits, none 00", std::nullopt;
        options.data = *bytes;
    } else {
        std::string unsupported;
        std::optional<std::string> windows1251 = Utf8ToWindows1251Exactly(data, unsupported);
        if (!windows1251)
            return error = "the data hold " + unsupported +
                           ", which has no Windows-1251 form; nothing was sent",
                   std::nullopt;
        options.data = *windows1251;
    }
    return options;
}
