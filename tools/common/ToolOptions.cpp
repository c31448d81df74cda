/*
 * Parses the tools' command lines against a table that each tool fills in before calling parse.
 * Each entry holds a name, whether it takes a value, and a reader closure. The reader stores into
 * a variable held by reference and returns an error message or "". parse splits the arguments into
 * options and words. Afterwards it takes a bare port from the words, or moves all words into the
 * port list. It then checks that a port is present unless a portless flag was set.
 */
#include "ToolOptions.h"

#include <algorithm>
#include <cctype>

#include "NumberText.h"
#include "TypedField.h"

namespace tools {

std::optional<int> ParseSpeed(std::string_view text) {
    // The text must parse as a whole number and also appear in kLineSpeeds. So "38400" parses but
    // is refused.
    const std::optional<int> baud = ParseWholeNumber(text);
    if (!baud ||
        std::find(std::begin(kLineSpeeds), std::end(kLineSpeeds), *baud) == std::end(kLineSpeeds))
        return std::nullopt;
    return baud;
}

std::optional<int> ParseNumber(std::string_view text, int low, int high) {
    const std::optional<int> value = ParseWholeNumber(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

void OptionParser::addFlag(std::string name, bool& target) {
    // false: the option takes no value, and "--name=x" is refused in parse.
    options_.push_back({std::move(name), false, [&target](std::string_view) {
                            target = true;
                            return std::string();
                        }});
}

void OptionParser::addHelp(bool& target) {
    // Both spellings share one target, and each counts as a portless flag.
    addPortlessFlag("--help", target);
    addPortlessFlag("-h", target);
}

void OptionParser::addPortlessFlag(std::string name, bool& target) {
    // The pointer is read only after every argument is handled, so a --help anywhere on the line
    // lifts the port requirement.
    portless_.push_back(&target);
    addFlag(std::move(name), target);
}

void OptionParser::addText(std::string name, std::string& target) {
    addValue(std::move(name), [&target](std::string_view value) {
        target = value;
        return std::string();
    });
}

void OptionParser::addNumber(std::string name, int& target, int low, int high) {
    // Built before `name` is moved away, for example "--cashier takes a whole number from 0 to
    // 99999".
    const std::string message =
        name + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    addValue(std::move(name), [&target, low, high, message](std::string_view value) {
        const std::optional<int> number = ParseNumber(value, low, high);
        if (!number) return message;
        target = *number;
        return std::string();
    });
}

void OptionParser::addValue(std::string name,
                            std::function<std::string(std::string_view value)> read) {
    options_.push_back({std::move(name), true, std::move(read)});
}

void OptionParser::addBaud(int& baud) {
    addValue("--baud", [&baud](std::string_view value) {
        const std::optional<int> speed = ParseSpeed(value);
        if (!speed) return std::string("--baud takes 9600, 19200, 57600 or 115200");
        baud = *speed;
        return std::string();
    });
}

void OptionParser::addLine(LineOptions& line) {
    // Kept so parse can move a bare first word into line.port when --port was not given.
    line_ = &line;
    addText("--port", line.port);
    addBaud(line.baud);
}

void OptionParser::addPorts(std::vector<std::string>& ports, int& baud) {
    ports_ = &ports;
    // Among the words, so that every port keeps its place on the command line.
    addValue("--port", [this](std::string_view value) {
        words_.emplace_back(value);
        return std::string();
    });
    addBaud(baud);
}

void OptionParser::addPasswords(PasswordOptions& passwords) {
    // Refused by addNumber unless the cashier is within 0 to 99999.
    addNumber("--cashier", passwords.cashier, 0, 99999);
    // The passwords go into the middle of their commands' data: refused here when they cannot
    // be sent as typed.
    const auto password = [this](const char* name, std::string& target) {
        // `name` is a string literal and outlives the closure. TypedField checks that the value
        // can be placed mid-data; when it cannot, its refusal text becomes the parse error.
        addValue(name, [name, &target](std::string_view value) {
            std::string refusal;
            if (!TypedField(value, name, FieldPlace::Middle, refusal)) return refusal;
            target = value;
            return std::string();
        });
    };
    password("--cashier-password", passwords.cashierPassword);
    password("--programming-password", passwords.programmingPassword);
    password("--reports-password", passwords.reportsPassword);
}

const OptionParser::Option* OptionParser::find(std::string_view name) const {
    for (const Option& option : options_)
        if (option.name == name) return &option;
    return nullptr;
}

bool OptionParser::parse(int argc, char** argv, std::string& error) {
    // Skips argv[0], the program name. With argc 0 the range is empty.
    return parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), error);
}

namespace {

// Anything that begins with "-" is an option, known or not, never the port or data; a negative
// number ("-5", "-.5") stays a word. Other data that begin with "-" go after "--".
bool LooksLikeAnOption(const std::string& argument) {
    // "" and a lone "-" are words. "-5", "-.5" and "-,5" are words too, while "-x" and "--port"
    // are options.
    if (argument.size() < 2 || argument[0] != '-') return false;
    const char next = argument[1];
    return !std::isdigit(static_cast<unsigned char>(next)) && next != '.' && next != ',';
}

}  // namespace

bool OptionParser::parse(const std::vector<std::string>& arguments, std::string& error) {
    // Only the words are cleared on a second parse; targets written earlier keep their values.
    words_.clear();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {  // everything after it is a word, even when it starts with --
            words_.insert(words_.end(), arguments.begin() + i + 1, arguments.end());
            break;
        }
        if (!LooksLikeAnOption(argument)) {
            words_.push_back(argument);
            continue;
        }
        // The name is only the part before the first '='. "--port=COM3" looks up "--port" with
        // value "COM3", and "--baud=" hands an empty value to the reader.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const Option* option = find(name);
        if (!option) {
            if (keepUnknown_) {
                words_.push_back(argument);
                continue;
            }
            error = "unknown option " + name;
            if (dataMayFollow_) error += " (data that begin with - go after --)";
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            if (!option->takesValue) return error = name + " takes no value", false;
            value = argument.substr(equals + 1);
        } else if (option->takesValue) {
            // A value-taking option as the last argument has nothing to read. Otherwise the next
            // argument is consumed whatever it looks like, so "--port --baud" sets the port to
            // "--baud".
            if (i + 1 >= arguments.size()) return error = name + " needs a value", false;
            value = arguments[++i];
        }
        // An empty message means the reader accepted the value, and the loop goes on.
        error = option->read(value);
        if (!error.empty()) return false;
    }
    // An empty word names no port: it stays a word, and the port is still missing.
    if (line_ && line_->port.empty() && !words_.empty() && !words_.front().empty()) {
        // An option of an operation kept among the words is never taken for the port.
        if (LooksLikeAnOption(words_.front()))
            return error = "unknown option " + words_.front(), false;
        // "tool COM3 data" with no --port sets the port to COM3 and leaves ["data"].
        line_->port = words_.front();
        words_.erase(words_.begin());
    }
    if (ports_) {
        // With addPorts, bare words and --port values were gathered in order, so "a --port b c"
        // gives ports a, b, c.
        ports_->insert(ports_->end(), words_.begin(), words_.end());
        words_.clear();
    }
    // Any portless flag that was set lifts the requirement. With none registered, none_of over an
    // empty list is true, so a port is needed.
    const bool needsPort =
        std::none_of(portless_.begin(), portless_.end(), [](const bool* given) { return *given; });
    // A parser given neither addLine nor addPorts never asks for a port.
    const bool noPort = (line_ && line_->port.empty()) || (ports_ && ports_->empty());
    if (noPort && needsPort) return error = "a port is needed", false;
    return true;
}

}  // namespace tools
