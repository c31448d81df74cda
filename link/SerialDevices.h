#pragma once

#include <string>
#include <vector>

// Where the system shows its devices and processes. Tests point these at a scratch folder.
struct SystemFolders {
    std::string dev = "/dev";
    std::string proc = "/proc";
    std::string sys = "/sys";
};

// The plugged-in serial adapters: the names under dev/serial/by-id first (stable across
// re-plugging, so the one to pick), then dev/ttyUSB* and dev/ttyACM* that no by-id name points
// at. Full paths, each group in natural order (ttyUSB2 before ttyUSB10). Empty when none.
std::vector<std::string> PluggedSerialDevices(const SystemFolders& folders = {});

// The built-in ports that have a UART behind them: dev/ttyS<n> whose sys/class/tty/ttyS<n>/type
// is not 0 (the kernel keeps nodes for ports that are not there).
std::vector<std::string> BuiltInSerialPorts(const SystemFolders& folders = {});

// The programs that hold `device` open, as "name (pid N)", read from proc/<pid>/fd. Only what
// the system lets this user see; empty when it cannot tell.
std::vector<std::string> ProgramsHolding(const std::string& device,
                                         const SystemFolders& folders = {});
