#pragma once

// The print test: one non-fiscal receipt of lines of one character, 35 to a line. It runs to its
// end without letting the window's events through; only "Отключить" and closing the window, let
// through while the link waits, end it before the next line. Commands go through the main window's
// result routine PrinterResultsx.

#include <string>

#include "Host.h"
#include "Outcome.h"

class PrintTestHost : public Host {
  public:
    virtual std::string characterText() = 0;  // as typed; its first character is printed
    virtual std::string linesText() = 0;      // number of lines, as typed
};

class PrintTest {
  public:
    explicit PrintTest(PrintTestHost& host) : around_(host) {}

    // Done: the receipt was opened, printed and closed;
    // PrinterError, NoAnswer: a step failed (NoAnswer when the printer did not answer it); the
    //   failure text shown;
    // Refused: no character, one the printer lacks, or the lines are not a number: message
    //   shown, nothing sent;
    // AnotherRunning: another long test runs: message shown, nothing changed;
    // Stopped: "Отключить" or closing the window ended it between lines: message shown.
    Outcome run();

  private:
    Outcome printReceipt(const std::string& line, int lines);
    Outcome stop();

    PrintTestHost& around_;
};
