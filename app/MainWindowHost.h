#pragma once

#include <string>
#include <type_traits>

#include "AppSeams.h"
#include "Host.h"
#include "Mainform.h"
#include "MessageBox.h"

// The main window as the host of an engine: its message boxes, its events, its painted pauses
// and its run state. An engine's own host (a Host with the page's inputs and outputs) gets
// these from here and adds only what the page has.
template <typename EngineHost>
class MainWindowHost : public EngineHost {
    static_assert(std::is_base_of_v<Host, EngineHost>, "an engine's host is a Host");

  public:
    explicit MainWindowHost(TForm1& window) : window_(window) {}

    void show(const std::string& text, MessageKind kind) override { ShowMessage(text, kind); }
    void letEventsThrough() override { app::LetEventsThroughAtCheckpoint(); }
    void pumpEvents() override { app::PumpEvents(); }
    // "Стоп", "Отключить" and closing the window end the wait early; other clicks and keys are
    // dropped.
    void wait(int milliseconds) override { app::WaitPainting(milliseconds); }
    RunState& runState() override { return window_.runState(); }

  protected:
    TForm1& window_;
};
