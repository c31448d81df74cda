#pragma once

// The command-line options the tools share: a port given as a bare word or with --port, the line
// speed, the test cashier and passwords, whole numbers. Each tool lists its options in an
// OptionParser; the words between them are left to the tool in their order.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Port and line speed, as every tool takes them.
struct LineOptions {
    std::string port;  // "COMn" or a device path
    int baud = 19200;
};

// The test cashier and passwords, with the passwords page's defaults; UTF-8 as given.
struct PasswordOptions {
    int cashier = 1;
    std::string cashierPassword = "7419";
    std::string programmingPassword = "7419";
    std::string reportsPassword = "7419";
};

// The line speeds the printer works at, in the order the window offers them.
inline constexpr int kLineSpeeds[] = {9600, 19200, 57600, 115200};

// A line speed in baud, one of kLineSpeeds; nullopt for anything else.
std::optional<int> ParseSpeed(std::string_view text);
// A whole decimal number within low .. high (blanks around it ignored).
std::optional<int> ParseNumber(std::string_view text, int low, int high);

class OptionParser {
  public:
    // "--name": sets `target`.
    void addFlag(std::string name, bool& target);
    // "--name VALUE" or "--name=VALUE": the value as given.
    void addText(std::string name, std::string& target);
    // "--name N": a whole number within low .. high.
    void addNumber(std::string name, int& target, int low, int high);
    // "--name VALUE": the value goes to `read`, which returns an error message or "".
    void addValue(std::string name, std::function<std::string(std::string_view value)> read);
    // --port PORT and --baud N. A command line without --port takes its first word as the port.
    void addLine(LineOptions& line);
    // Several ports: every --port PORT and every word, in their order; --baud N for them all.
    void addPorts(std::vector<std::string>& ports, int& baud);
    // --cashier N, --cashier-password P, --programming-password P, --reports-password P.
    void addPasswords(PasswordOptions& passwords);
    // Options the table does not know stay among the words (for a tool whose words take options
    // of their own) instead of being a mistake.
    void keepUnknownOptions() { keepUnknown_ = true; }
    // The words are no data (a port at most): an unknown option needs no hint about "--".
    void takeNoData() { dataMayFollow_ = false; }
    // "--help" or "-h": sets `target`; a command line asking for help needs no port.
    void addHelp(bool& target);
    // "--name": sets `target`; a command line with it needs no port (--demo: a built-in printer).
    void addPortlessFlag(std::string name, bool& target);

    // Reads the command line. On a mistake returns false with `error` set to a message for
    // standard error; the words read so far stay.
    bool parse(int argc, char** argv, std::string& error);
    bool parse(const std::vector<std::string>& arguments, std::string& error);

    // The words that are no options, in their order (the port taken off when it was bare).
    const std::vector<std::string>& words() const { return words_; }

  private:
    void addBaud(int& baud);

    struct Option {
        std::string name;
        bool takesValue;
        std::function<std::string(std::string_view value)> read;
    };
    const Option* find(std::string_view name) const;

    std::vector<Option> options_;
    std::vector<std::string> words_;
    LineOptions* line_ = nullptr;
    std::vector<std::string>* ports_ = nullptr;
    std::vector<bool*> portless_;  // flags that make the port unneeded
    bool keepUnknown_ = false;
    bool dataMayFollow_ = true;
};

}  // namespace tools
