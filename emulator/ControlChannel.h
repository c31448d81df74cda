#pragma once

// The control language of the virtual printer: one command per line, one answer per command.
// kestrel-emu reads it on standard input; tests and the demo call RunControlCommand directly.

#include <string>

#include "PtyPrinter.h"

namespace emulator {

// Carries out one control line and returns what to tell the person (one or more lines).
std::string RunControlCommand(PtyPrinter& printer, const std::string& line);

extern const char* const kControlHelp;

}  // namespace emulator
