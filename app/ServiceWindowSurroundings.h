#pragma once

#include "ServiceSurroundings.h"

class QWidget;
class TForm1;

// A service operation in the main window: the test passwords from page "Пароли" as typed at the
// moment of each call, the window's message boxes, its events and its BusyCode.
class ServiceWindowSurroundings : public ServiceSurroundings {
  public:
    // `page` is a page of the main window.
    explicit ServiceWindowSurroundings(QWidget& page);

    int testCashier() override;
    std::string cashierPassword() override;
    std::string programmingPassword() override;
    std::string reportsPassword() override;

    void showMessage(const std::string& text) override;
    void showWarning(const std::string& text) override;
    void pumpEvents() override;
    int& BusyCode() override;

  private:
    TForm1* mainWindow_;
    int ownBusyCode_ = 0;  // for a page shown outside the main window
};
