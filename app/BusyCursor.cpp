#include "BusyCursor.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>

namespace app {

namespace {

bool g_busy = false;

}  // namespace

void ShowBusyCursor() {
    if (g_busy) return;
    g_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void HideBusyCursor() {
    if (!g_busy) return;
    g_busy = false;
    QApplication::restoreOverrideCursor();
}

bool BusyCursorShown() {
    return g_busy;
}

// The dispatcher says it is about to block only when an event loop waits for new events: the
// handler has returned to the main loop, or a modal window's loop waits for the user. The
// handlers' own event processing never blocks, so the cursor stays while they run.
void InstallBusyCursor() {
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || dispatcher == watched) return;
    watched = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &HideBusyCursor);
}

}  // namespace app
