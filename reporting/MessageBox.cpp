#include "MessageBox.h"

#include <cstdio>

#include "PortLoss.h"

namespace {

MessageBoxFunction& messageBox() {
    // Per thread: each printer of a burn-in names its port in its messages.
    static thread_local MessageBoxFunction show;
    return show;
}

}  // namespace

void SetMessageBox(MessageBoxFunction show) {
    messageBox() = std::move(show);
}

void ShowMessage(std::string_view text, MessageKind kind) {
    if (PortLossTold()) return;  // the one message about the lost port says it all
    if (messageBox()) {
        messageBox()(text, kind);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void ShowWarning(std::string_view text) {
    ShowMessage(text, MessageKind::Warning);
}
