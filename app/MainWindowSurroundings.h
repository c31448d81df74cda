#pragma once

#include <string>

#include "AppSeams.h"
#include "Mainform.h"
#include "MessageBox.h"

// What every short test finds the same in the main window: its message boxes, its events, its
// painted pauses and its shared state. A page's own surroundings add its inputs and outputs.
template <typename Surroundings>
class MainWindowSurroundings : public Surroundings {
  public:
    explicit MainWindowSurroundings(TForm1& window) : window_(window) {}

    void showMessage(const std::string& text) override { ShowMessage(text); }
    void showWarning(const std::string& text) override { ShowWarning(text); }
    void letEventsThrough() override { app::LetEventsThroughAtCheckpoint(); }
    void pumpEvents() override { app::PumpEvents(); }
    void wait(int milliseconds) override { app::WaitPainting(milliseconds); }

    bool& StopRequested() override { return window_.runState().StopRequested; }
    int& BusyCode() override { return window_.runState().BusyCode; }
    int& TotalErrors() override { return window_.runState().TotalErrors; }
    bool& LongTestRunning() override { return window_.runState().LongTestRunning; }

  protected:
    TForm1& window_;
};
