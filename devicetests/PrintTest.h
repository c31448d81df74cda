#pragma once

// The print test: one non-fiscal receipt of lines of one character, 35 to a line. It runs to its
// end without letting the window's events through; only "Отключить" and closing the window, let
// through while the link waits, end it before the next line. Commands go through the main window's result
// routine PrinterResultsx.

#include <string>

#include "ShortTestSurroundings.h"

class PrintTestSurroundings : public ShortTestSurroundings {
  public:
    virtual std::string characterText() = 0;  // as typed; its first character is printed
    virtual std::string linesText() = 0;      // number of lines, as typed
};

enum class PrintOutcome {
    Printed,        // the receipt was opened, printed and closed
    Failed,         // the printer or the library refused a step; the failure text shown
    InputRefused,   // no character, one the printer lacks, or the lines are not a number:
                    // message shown, nothing sent
    AnotherRunning, // another long test runs: message shown, nothing changed
    Stopped         // "Отключить" or closing the window ended it between lines: message shown
};

class PrintTest {
  public:
    explicit PrintTest(PrintTestSurroundings& surroundings) : around_(surroundings) {}

    PrintOutcome run();

  private:
    PrintOutcome printReceipt(const std::string& line, int lines);
    PrintOutcome stop();

    PrintTestSurroundings& around_;
};
