#include "PortName.h"

#include <cctype>

std::string DeviceForPortNumber(int portNumber) {
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

std::optional<std::string> DeviceForPortName(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    if (name.size() < 4 || name.size() > 7) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return std::nullopt;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        number = number * 10 + (name[i] - '0');
    }
    if (number < 1) return std::nullopt;
    return DeviceForPortNumber(number);
}
