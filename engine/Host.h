#pragma once

// What every engine gets from the place it runs in (a window page, a command-line tool, a test
// recorder), in small parts with one name each. An engine's own host adds only the inputs and
// outputs of its page; an engine whose page has none takes Host, or just the part it uses.
// Texts are UTF-8 unless said otherwise.

#include <string>

#include "MessageBox.h"

// The messages a person reads there; each returns once it has been seen.
class Messages {
  public:
    virtual ~Messages() = default;
    virtual void show(const std::string& text, MessageKind kind) = 0;
    // A success or a neutral notice.
    void showMessage(const std::string& text) { show(text, MessageKind::Information); }
    // A failure or a refusal.
    void showWarning(const std::string& text) { show(text, MessageKind::Warning); }
};

// Where an engine lets the place's events through.
class EventPoints {
  public:
    virtual ~EventPoints() = default;
    // A long test's checkpoint: pending events, user input included ("Стоп" and the other
    // pages' short operations act here).
    virtual void letEventsThrough() = 0;
    // A short operation's event point: the window paints; of user input only "Стоп",
    // "Отключить" and closing the window act. Nothing is held for later.
    virtual void pumpEvents() = 0;
    // A pause with the window painted, which "Стоп", "Отключить" and closing the window end
    // early; other input is dropped.
    virtual void wait(int milliseconds) = 0;
};

// The state every engine of one place shares.
struct RunState {
    bool StopRequested = false;   // "Стоп", "Отключить", closing the window or a signal
    int BusyCode = 0;             // which long operation runs, 0 for none
    int TotalErrors = 0;          // errors of the running long test
    bool LongTestRunning = false; // one long test at a time
};

// The operators' numbers and passwords the place has, read at the moment of each call.
class Passwords {
  public:
    virtual ~Passwords() = default;
    virtual int testCashier() = 0;                  // operator number, 0 for none
    virtual std::string cashierPassword() = 0;      // Windows-1251, as typed
    virtual std::string programmingPassword() = 0;  // Windows-1251, as typed
    virtual std::string reportsPassword() = 0;      // Windows-1251, as typed
};

// The place itself: its messages, its event points and its run state.
class Host : public Messages, public EventPoints {
  public:
    virtual RunState& runState() = 0;
};

// A place with no window (a command-line tool, a recorder in a test): events have nowhere to go
// and a pause is a plain sleep; it keeps a run state of its own.
class WindowlessHost : public Host {
  public:
    void letEventsThrough() override {}
    void pumpEvents() override {}
    void wait(int milliseconds) override;
    RunState& runState() override { return state_; }

  private:
    RunState state_;
};
