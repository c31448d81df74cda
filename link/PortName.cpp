#include "PortName.h"

#include <cctype>

namespace {

#ifdef _WIN32
// "\\.\CNCA0" and the like: a device path as it stands.
bool IsDevicePath(const std::string& name) {
    return name.rfind("\\\\", 0) == 0;
}
#else
bool IsDevicePath(const std::string& name) {
    return !name.empty() && name.front() == '/';
}
#endif

}  // namespace

#ifdef _WIN32
// The device namespace reaches every port; the plain "COM10" and above would name no device.
std::string DeviceForPortNumber(int portNumber) {
    return "\\\\.\\COM" + std::to_string(portNumber);
}
#else
std::string DeviceForPortNumber(int portNumber) {
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}
#endif

std::optional<std::string> DeviceForPortName(const std::string& name) {
    if (IsDevicePath(name)) return name;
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
