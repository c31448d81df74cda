#pragma once

// One long test at a time. A long test (the endurance run, the display alphabet, the cutter or
// beeper cycles, the print test) lets the window's events through between its commands; a second
// one started there would share the running test's stop request, BusyCode and counters, so a stop
// would be lost and a log mixed. The flag lives beside the window's other state; BusyCode is not
// used for it because service operations may run between a test's commands and must not be
// mistaken for a test.

#include <string>

enum class LongTest { Endurance, DisplayAlphabet, CutterCycles, BeeperCycles, PrintTest };

class LongTestGuard {
  public:
    // Takes the flag for `test` when it is clear; otherwise leaves it to the test that holds it.
    LongTestGuard(bool& longTestRunning, LongTest test);
    ~LongTestGuard();
    LongTestGuard(const LongTestGuard&) = delete;
    LongTestGuard& operator=(const LongTestGuard&) = delete;

    // False: another long test runs; the caller shows LongTestRunningText() and sends nothing.
    bool acquired() const { return acquired_; }

  private:
    bool& running_;
    bool acquired_;
};

// Which test runs, and how the user ends it.
std::string LongTestRunningText();
