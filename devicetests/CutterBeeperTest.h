#pragma once

// The cutter and beeper tests: one command at a click, or a series of commands with a pause
// after each that counts the failures. Commands go through the main window's result routine
// PrinterResultsx (its messages through the message seam).

#include <string>

#include "Host.h"
#include "Outcome.h"

enum class CutterBeeperGroup { Cutter, Beeper };

class CutterBeeperHost : public Host {
  public:
    // The group's cycle box: the selected position, -1 when no item is selected.
    virtual int cycleIndex(CutterBeeperGroup group) = 0;
    // The group's pause box as typed (milliseconds).
    virtual std::string pauseText(CutterBeeperGroup group) = 0;

    // The single test's result label (an empty text is shown at once).
    virtual void showSingleResult(CutterBeeperGroup group, const std::string& text) = 0;
    // The cycle test's verdict and error-count labels (empty texts are shown at once).
    virtual void showCycleResult(CutterBeeperGroup group, const std::string& verdict,
                                 const std::string& count) = 0;
    // The page's four "Тест" buttons and the group's cycle and pause boxes.
    virtual void enableCycleControls(CutterBeeperGroup group, bool enabled) = 0;
};

class CutterBeeperTest {
  public:
    explicit CutterBeeperTest(CutterBeeperHost& host) : around_(host) {}

    // One cut or one beep; the verdict in the group's result label.
    void single(CutterBeeperGroup group);
    // The group's cycle count of cuts or beeps, a pause after each. "Отключить" and closing the
    // window end it after the cycle that runs. Done: every cycle ran, verdict and count shown;
    // Refused: the pause is not a number of milliseconds, message shown, nothing sent;
    // AnotherRunning: another long test runs, message shown, nothing changed; Stopped: ended
    // after a cycle, message shown.
    Outcome cycles(CutterBeeperGroup group);

  private:
    bool sendFails(CutterBeeperGroup group);
    void endCycles(CutterBeeperGroup group);
    Outcome stopCycles(CutterBeeperGroup group);

    CutterBeeperHost& around_;
};
