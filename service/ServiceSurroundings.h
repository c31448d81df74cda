#pragma once

#include <string>

// What a service operation needs from the place it runs in: the main window, kestrel-service
// or a test. Texts are UTF-8 unless said otherwise.
class ServiceSurroundings {
  public:
    virtual ~ServiceSurroundings() = default;

    // The test cashier and passwords, read at the moment of each call.
    virtual int testCashier() = 0;                  // operator number, 0 for none
    virtual std::string cashierPassword() = 0;      // Windows-1251, as typed
    virtual std::string programmingPassword() = 0;  // Windows-1251, as typed
    virtual std::string reportsPassword() = 0;      // Windows-1251, as typed

    // A success or neutral text, and a failure or refusal; each waits until the user has seen it.
    virtual void showMessage(const std::string& text) = 0;
    virtual void showWarning(const std::string& text) = 0;
    // Lets the window handle its pending events before the operation goes on.
    virtual void pumpEvents() = 0;
    // Which long operation runs, 0 for none (read by the display page).
    virtual int& BusyCode() = 0;
};
