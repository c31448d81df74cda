#pragma once

// The customer display tests: the display alphabet walked across both rows for a number of
// repetitions (with a stop), one character over both rows, and two typed lines. Any row command
// refused, lower or upper, in any repetition, fails the test.
// Commands go through the main window's result routine PrinterResultsx.

#include <optional>
#include <string>

#include "Host.h"
#include "Outcome.h"

class CustomerDisplayHost : public Host {
  public:
    // Inputs as typed.
    virtual std::string repetitionsText() = 0;
    virtual std::string characterText() = 0;
    virtual std::string upperRowText() = 0;
    virtual std::string lowerRowText() = 0;

    // Running: "Тест" disabled, "Стоп" enabled, the character and lines groups disabled; idle:
    // the other way round.
    virtual void showRunning(bool running) = 0;
};

class CustomerDisplayTest {
  public:
    explicit CustomerDisplayTest(CustomerDisplayHost& host)
        : around_(host) {}

    // Done: every repetition ran, verdict shown; Stopped: a stop request, "Тест остановлен"
    // shown; Refused: the repetitions are not a number, message shown, nothing sent;
    // AnotherRunning: another long test runs, message shown, nothing changed.
    Outcome alphabet();
    void character();
    void lines();

  private:
    enum class Flow { Next, Stop };

    std::optional<std::string> typed(const std::string& text, const char* field);
    Flow repetition(int& failures);
    Flow stopWhenRequested();
    void finish();
    void showVerdict(bool failed);

    CustomerDisplayHost& around_;
};
