#pragma once

#include "EnduranceHost.h"
#include "MainWindowHost.h"

class EndurancePage;

// An endurance run in the main window: inputs from the pages, the log in RichEdit1, buttons and
// messages as the window shows them.
class EnduranceWindowHost : public MainWindowHost<EnduranceHost> {
  public:
    explicit EnduranceWindowHost(EndurancePage& page);

    std::string passesText() override;
    std::string pauseText() override;
    bool skipFiscal() override;
    int testCashier() override;
    std::string cashierPassword() override;
    std::string programmingPassword() override;
    std::string reportsPassword() override;
    int timerWaitMs() override;

    void appendLog(const std::string& line) override;
    void setButtons(bool startEnabled, bool stopEnabled) override;
    void showProgress(int pass, int passes, int subtest) override;
    void scrollLog() override;
    void showStateDialogAndEnd() override;
    void endApplication() override;

  private:
    EndurancePage& page_;
};
