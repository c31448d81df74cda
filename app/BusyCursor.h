#pragma once

// The wait cursor over the tool's windows while a handler waits for the printer. It shows from
// the handler's first wait (an exchange, a pause, a checkpoint) and stays through the rest, so it
// does not flicker between exchanges; it goes when the event loop has nothing left to do, that
// is when the handler has returned, or a modal window waits for the user.

namespace app {

void ShowBusyCursor();
void HideBusyCursor();
bool BusyCursorShown();

// Takes the wait cursor away when the event loop goes idle. Needs the application object.
void InstallBusyCursor();

// The normal cursor while a message box is open; the wait cursor again afterwards if the
// handler that opened it goes on.
class NormalCursorWhileModal {
  public:
    NormalCursorWhileModal() : wasBusy_(BusyCursorShown()) { HideBusyCursor(); }
    ~NormalCursorWhileModal() {
        if (wasBusy_) ShowBusyCursor();
    }
    NormalCursorWhileModal(const NormalCursorWhileModal&) = delete;
    NormalCursorWhileModal& operator=(const NormalCursorWhileModal&) = delete;

  private:
    bool wasBusy_;
};

}  // namespace app
