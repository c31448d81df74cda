#include "PortName.h"

#include <cctype>

std::string DeviceForPortNumber(int portNumber) {
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

std::optional<std::string> DeviceForPortName(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    if (name.size() < 4 || name.size() > 7 || name.compare(0, 3, "COM") != 0) return std::nullopt;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        number = number * 10 + (name[i] - '0');
    }
    if (number < 1) return std::nullopt;
    return DeviceForPortNumber(number);
}
