#include "PortLoss.h"

#include "Link.h"
#include "MessageBox.h"

namespace {

PortLossHandler& handler() {
    static thread_local PortLossHandler tell;
    return tell;
}

// Per thread, as the link's port is.
thread_local unsigned g_toldLoss = 0;  // PortLossCount() of the loss told last
thread_local bool g_telling = false;   // the handler runs: its own message must show

}  // namespace

void SetPortLossHandler(PortLossHandler tell) {
    handler() = std::move(tell);
}

bool CheckPortLoss() {
    if (!PortLost()) return false;
    if (g_toldLoss == PortLossCount() || g_telling) return true;
    // Marked as told first: whatever the handler sends ends on the lost port and stays quiet.
    g_toldLoss = PortLossCount();
    // The one message about the lost port says it all: until the next open, the thread's other
    // messages are held back.
    HoldMessagesWhile(PortLossTold);
    g_telling = true;
    if (handler())
        handler()();
    else
        ShowWarning(PortLostText("принтера"));
    g_telling = false;
    return true;
}

bool PortLossTold() {
    return !g_telling && PortLost() && g_toldLoss == PortLossCount();
}

std::string PortLostText(const std::string& port) {
    return "Потеряна связь с регистратором: порт " + port + " недоступен";
}
