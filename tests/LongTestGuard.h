#pragma once

// One long test at a time. A long test (the endurance run, the display alphabet, the cutter or
// beeper cycles, the print test) lets the window's events through between its commands; a second
// one started there would share the running test's stop request, BusyCode and counters, so a stop
// would be lost and a log mixed. The flag lives beside the window's other state; BusyCode is not
// used for it because service operations may run between a test's commands and must not be
// mistaken for a test.
class LongTestGuard {
  public:
    // Takes the flag when it is clear; otherwise leaves it to the test that holds it.
    explicit LongTestGuard(bool& longTestRunning)
        : running_(longTestRunning), acquired_(!longTestRunning) {
        if (acquired_) running_ = true;
    }
    ~LongTestGuard() {
        if (acquired_) running_ = false;
    }
    LongTestGuard(const LongTestGuard&) = delete;
    LongTestGuard& operator=(const LongTestGuard&) = delete;

    // False: another long test runs; the caller shows kLongTestRunningText and sends nothing.
    bool acquired() const { return acquired_; }

  private:
    bool& running_;
    bool acquired_;
};

inline constexpr const char* kLongTestRunningText =
    "Уже выполняется другой тест.\nДождитесь его окончания или остановите его.";
