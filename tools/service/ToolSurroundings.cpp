/*
 * Gives the command-line passwords, converted from UTF-8 to Windows-1251 on each call, and passes
 * messages and warnings on to the message seam's ShowMessage and ShowWarning.
 */
#include "ToolSurroundings.h"

#include "MessageBox.h"
#include "Windows1251.h"

namespace tools {

std::string ToolSurroundings::cashierPassword() {
    return Utf8ToWindows1251(passwords_.cashierPassword);
}

std::string ToolSurroundings::programmingPassword() {
    return Utf8ToWindows1251(passwords_.programmingPassword);
}

std::string ToolSurroundings::reportsPassword() {
    return Utf8ToWindows1251(passwords_.reportsPassword);
}

// Calls the one-argument ShowMessage, with no message kind, unlike ToolHost::show.
void ToolSurroundings::showMessage(const std::string& text) {
    ShowMessage(text);
}

void ToolSurroundings::showWarning(const std::string& text) {
    ShowWarning(text);
}

}  // namespace tools
