#pragma once

#include <memory>
#include <string>

#include "SerialPort.h"

// Opening a serial device the way this system does it: TermiosPort on Linux, Win32Port on
// Windows. The link asks for nothing else of the system.
struct SystemPortOpening {
    std::unique_ptr<SerialPort> port;  // null when the device could not be opened
    int handle = -1;                   // the descriptor or handle, as OpenPort returns it
    int error = 0;                     // why not, as an errno value (ENOENT, EACCES, EBUSY ...)
    unsigned long systemError = 0;     // Windows: the system's own error code; 0 elsewhere
};

SystemPortOpening OpenSystemPort(const std::string& device, int baud);
