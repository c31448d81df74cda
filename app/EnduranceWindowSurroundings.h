#pragma once

#include "EnduranceSurroundings.h"

class EndurancePage;

// An endurance run in the main window: inputs from the pages, the log in RichEdit1, buttons and
// messages as the window shows them.
class EnduranceWindowSurroundings : public EnduranceSurroundings {
  public:
    explicit EnduranceWindowSurroundings(EndurancePage& page) : page_(page) {}

    std::string passesText() override;
    std::string pauseText() override;
    bool skipFiscal() override;
    int testCashier() override;
    std::string cashierPassword() override;
    std::string programmingPassword() override;
    std::string reportsPassword() override;
    int timerWaitMs() override;

    void appendLog(const std::string& line) override;
    void showMessage(const std::string& text, MessageKind kind) override;
    void setButtons(bool startEnabled, bool stopEnabled) override;
    void showProgress(int pass, int passes, int subtest) override;
    void scrollLog() override;
    void letEventsThrough() override;
    void wait(int milliseconds) override;
    void showStateDialogAndEnd() override;
    void endApplication() override;

    bool& StopRequested() override;
    int& BusyCode() override;
    int& TotalErrors() override;
    bool& LongTestRunning() override;

  private:
    EndurancePage& page_;
};
