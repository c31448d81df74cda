#pragma once

#include <string>
#include <type_traits>

#include "AppSeams.h"
#include "Host.h"
#include "Mainform.h"
#include "MessageBox.h"

// The main window as the host of an engine: its message boxes, its events, its painted pauses
// and its run state. A page's own surroundings (an engine's Host with the page's inputs and
// outputs) get these from here and add only what the page has.
template <typename Surroundings>
class MainWindowSurroundings : public Surroundings {
    static_assert(std::is_base_of_v<Host, Surroundings>, "an engine's surroundings are a Host");

  public:
    explicit MainWindowSurroundings(TForm1& window) : window_(window) {}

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
