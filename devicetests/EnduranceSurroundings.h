#pragma once

#include <ctime>
#include <string>

#include "LocalTime.h"
#include "MessageBox.h"

// What an endurance run needs from the place it runs in: the main window, the headless runner
// or a test. Texts are UTF-8 unless said otherwise.
class EnduranceSurroundings {
  public:
    virtual ~EnduranceSurroundings() = default;

    // Inputs, read when the run needs them.
    virtual std::string passesText() = 0;           // once, at the start
    virtual std::string pauseText() = 0;            // once, at the start (milliseconds)
    virtual bool skipFiscal() = 0;                  // once per pass: skip sub-tests 10 to 17
    virtual int testCashier() = 0;                  // operator number, 0 for none
    virtual std::string cashierPassword() = 0;      // Windows-1251, as typed
    virtual std::string programmingPassword() = 0;  // Windows-1251, as typed
    virtual std::string reportsPassword() = 0;      // Windows-1251, as typed
    virtual int timerWaitMs() { return 60000; }     // the timer sub-test's wait

    // The clock: the PC's local time, and the same as the system's locale (LC_TIME) writes it
    // for the log: short date, a blank, long time. The window and the headless runner write
    // the same line.
    virtual std::tm now() {
        return LocalTime(std::time(nullptr));
    }
    virtual std::string nowText() {
        const std::tm local = now();
        char text[128];
        return std::string(text, std::strftime(text, sizeof text, "%x %X", &local));
    }

    // Outputs.
    virtual void appendLog(const std::string& line) = 0;
    // Waits until the user has seen it. A failure or refusal is a warning, the rest information.
    virtual void showMessage(const std::string& text, MessageKind kind) = 0;
    // A failure or refusal.
    void showWarning(const std::string& text) { showMessage(text, MessageKind::Warning); }
    virtual void setButtons(bool startEnabled, bool stopEnabled) = 0;
    virtual void showProgress(int /*pass*/, int /*passes*/, int /*subtest*/) {}
    virtual void scrollLog() {}

    // Lets pending events through (a stop pressed meanwhile sets StopRequested).
    virtual void letEventsThrough() = 0;
    // A pause that blocks user input but keeps the window painted.
    virtual void wait(int milliseconds) = 0;
    // The printer may not be tested: show why, then end the application.
    virtual void showStateDialogAndEnd() = 0;
    // A receipt header line was refused: end the application at once.
    virtual void endApplication() = 0;

    // State shared with the window.
    virtual bool& StopRequested() = 0;
    virtual int& BusyCode() = 0;
    virtual int& TotalErrors() = 0;
    // Set while a long test runs, so that a second one is refused. A place that runs nothing
    // else keeps its own.
    virtual bool& LongTestRunning() { return longTestRunning_; }

  private:
    bool longTestRunning_ = false;
};
