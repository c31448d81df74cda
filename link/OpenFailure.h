#pragma once

#include <string>

// Why the last port opening failed, as the system said it.
struct OpenFailure {
    std::string portName;  // as the user gave it: "COM3", "/dev/ttyUSB0"
    std::string device;    // the device it stands for; "" when the name is no port name
    int error = 0;         // errno; EBUSY also when another program's lock holds the port
    int baud = 0;
    unsigned long systemError = 0;  // Windows: the system's own code, for the rare unmapped one
};
