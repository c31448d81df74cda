#pragma once

#include <optional>
#include <string>

// The device for a port name: "COMn" (n >= 1, any letter case) is /dev/ttyS(n-1), on Windows
// \\.\COMn; a name starting with "/" (on Windows "\\") is a device path as it stands.
// Anything else has no device.
std::optional<std::string> DeviceForPortName(const std::string& name);

// The device for COM port number n: /dev/ttyS(n-1), on Windows \\.\COMn.
std::string DeviceForPortNumber(int portNumber);
