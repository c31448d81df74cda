/*
 * ShowMessage asks the calling thread's hold first and drops the message whenever it returns true.
 * Without a hold it uses the thread's message box, or else writes one line to standard error. Both
 * settings are thread_local, so setting one on one thread leaves the others unchanged.
 */
#include "MessageBox.h"

#include <cstdio>

namespace {

MessageBoxFunction& messageBox() {
    // Per thread: each printer of a burn-in names its port in its messages.
    static thread_local MessageBoxFunction show;
    return show;
}

MessageHold& messageHold() {
    static thread_local MessageHold holds;
    return holds;
}

}  // namespace

void SetMessageBox(MessageBoxFunction show) {
    messageBox() = std::move(show);
}

void ShowMessage(std::string_view text, MessageKind kind) {
    if (messageHold() && messageHold()()) return;
    if (messageBox()) {
        messageBox()(text, kind);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void HoldMessagesWhile(MessageHold condition) {
    messageHold() = std::move(condition);
}

void ShowWarning(std::string_view text) {
    ShowMessage(text, MessageKind::Warning);
}
