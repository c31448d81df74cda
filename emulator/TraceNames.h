#pragma once

// Names the printer's trace shows, in UTF-8: the tool's names of the command codes and of the
// result flags its status bytes stand for, so a trace written here reads like the tool's own.

#include <cstdint>
#include <string>

#include "PrinterFrame.h"

namespace emulator {

// The name of a command code; "команда 37" for a code with none, which the trace only names.
std::string TraceCommandName(int command);

// The names of the result flags `status` stands for, in the order of their bits, separated by
// blanks; "" when none.
std::string StatusFlagNames(const StatusBytes& status);

}  // namespace emulator
