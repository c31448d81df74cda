#pragma once

#include <string>

// What a short device test needs from the place it runs in (a window page or a test recorder).
// Texts are UTF-8.
class ShortTestSurroundings {
  public:
    virtual ~ShortTestSurroundings() = default;

    // Messages in modal boxes; each returns when the user has seen it.
    virtual void showMessage(const std::string& text) = 0;  // success or a neutral notice
    virtual void showWarning(const std::string& text) = 0;  // failure or refusal

    // A long test's event point: lets pending events through, user input included ("Стоп" and
    // the other pages' short operations act here).
    virtual void letEventsThrough() = 0;
    // A short test's event point: the window paints; of user input only "Стоп", "Отключить" and
    // closing the window act. Nothing is held for later.
    virtual void pumpEvents() = 0;
    // A pause that keeps the window painted and lets only "Стоп", "Отключить" and closing the
    // window act; any of them ends it early.
    virtual void wait(int milliseconds) = 0;

    // State shared with the window.
    virtual bool& StopRequested() = 0;
    virtual int& BusyCode() = 0;
    virtual int& TotalErrors() = 0;
    virtual bool& LongTestRunning() = 0;
};
