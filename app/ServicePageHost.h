#pragma once

#include "Host.h"

class QWidget;
class TForm1;

// A service page of the main window as its operations' host: the window's message boxes, its
// events and its run state, and the test passwords from page "Пароли" as typed at the moment of
// each call.
class ServicePageHost : public Host, public Passwords {
  public:
    // `page` is a page of the main window.
    explicit ServicePageHost(QWidget& page);

    void show(const std::string& text, MessageKind kind) override;
    void letEventsThrough() override;
    void pumpEvents() override;
    void wait(int milliseconds) override;
    RunState& runState() override;

    int testCashier() override;
    std::string cashierPassword() override;
    std::string programmingPassword() override;
    std::string reportsPassword() override;

  private:
    TForm1* mainWindow_;
    RunState ownState_;  // for a page shown outside the main window
};
