#pragma once

#include "Host.h"

class QWidget;
class TForm1;

// An engine's host on a page: the window's message boxes, its event points and the main
// window's run state (a state of the page's own when it is shown outside the main window).
class PageHost : public Host {
  public:
    explicit PageHost(QWidget& page);

    void show(const std::string& text, MessageKind kind) override;
    void letEventsThrough() override;
    void pumpEvents() override;
    void wait(int milliseconds) override;
    RunState& runState() override;

  protected:
    // The main window the page is in; nullptr for a page shown on its own.
    TForm1* mainWindow() const { return mainWindow_; }

  private:
    TForm1* mainWindow_;
    RunState ownState_;
};
