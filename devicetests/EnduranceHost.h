#pragma once

#include <ctime>
#include <string>

#include "Host.h"
#include "LocalTime.h"

// What an endurance run needs from the place it runs in (the main window, the headless runner or
// a test): the host's messages, event points and run state, the test passwords, and the page's
// own inputs and outputs. Texts are UTF-8 unless said otherwise.
class EnduranceHost : public Host, public Passwords {
  public:
    // Inputs, read when the run needs them.
    virtual std::string passesText() = 0;        // once, at the start
    virtual std::string pauseText() = 0;         // once, at the start (milliseconds)
    virtual bool skipFiscal() = 0;               // once per pass: skip sub-tests 10 to 17
    virtual int timerWaitMs() { return 60000; }  // the timer sub-test's wait

    // The clock: the PC's local time, and the same as the system's locale (LC_TIME) writes it
    // for the log: short date, a blank, long time. The window and the headless runner write
    // the same line.
    virtual std::tm now() { return LocalTime(std::time(nullptr)); }
    virtual std::string nowText() {
        const std::tm local = now();
        char text[128];
        return std::string(text, std::strftime(text, sizeof text, "%x %X", &local));
    }

    // Outputs.
    virtual void appendLog(const std::string& line) = 0;
    virtual void setButtons(bool startEnabled, bool stopEnabled) = 0;
    virtual void showProgress(int /*pass*/, int /*passes*/, int /*subtest*/) {}
    virtual void scrollLog() {}
    // The printer may not be tested: show why, then end the application.
    virtual void showStateDialogAndEnd() = 0;
    // A receipt header line was refused: end the application at once.
    virtual void endApplication() = 0;
};
