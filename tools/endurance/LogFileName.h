#pragma once

#include <string>

// The name of a printer's log in a log folder: the last part of its port with ".log"
// (/dev/ttyUSB0 -> ttyUSB0.log, /dev/serial/by-id/usb-X -> usb-X.log, COM3 -> COM3.log).
std::string LogFileName(const std::string& port);
