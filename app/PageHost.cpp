/*
 * Forwards the Host calls to the application's helpers and gives the main window's run state, or
 * the page's own one.
 */
#include "PageHost.h"

#include <QWidget>

#include "AppSeams.h"
#include "Mainform.h"

// This is nullptr when the page's top-level window is not a TForm1.
PageHost::PageHost(QWidget& page) : mainWindow_(qobject_cast<TForm1*>(page.window())) {}

void PageHost::show(const std::string& text, MessageKind kind) {
    ShowMessage(text, kind);
}

void PageHost::letEventsThrough() {
    app::LetEventsThroughAtCheckpoint();
}

void PageHost::pumpEvents() {
    app::PumpEvents();
}

void PageHost::wait(int milliseconds) {
    app::WaitPainting(milliseconds);
}

RunState& PageHost::runState() {
    return mainWindow_ ? mainWindow_->runState() : ownState_;
}
