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

    // Lets pending events through, user input included (a "Стоп" pressed meanwhile acts here).
    virtual void letEventsThrough() = 0;
    // A pause that blocks user input but keeps the window painted.
    virtual void wait(int milliseconds) = 0;

    // State shared with the window.
    virtual bool& StopRequested() = 0;
    virtual int& BusyCode() = 0;
    virtual int& TotalErrors() = 0;
    virtual bool& LongTestRunning() = 0;
};
