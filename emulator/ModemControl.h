#pragma once

// Control commands for the printer's modem: its network settings as answered, its state report
// and its device identifier ID_DEV, so a test can make the printer answer anything.

#include <optional>
#include <string>
#include <vector>

#include "PtyPrinter.h"

namespace emulator {

// Carries out `words` when they are a modem command; nothing when they are not one.
std::optional<std::string> RunModemControl(PtyPrinter& printer,
                                           const std::vector<std::string>& words);

extern const char* const kModemControlHelp;

}  // namespace emulator
