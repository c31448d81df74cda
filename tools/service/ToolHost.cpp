/*
 * Passes messages to the message seam and gives each password from the command-line options,
 * converted from UTF-8 to Windows-1251 on every call.
 */
#include "ToolHost.h"

#include "MessageBox.h"
#include "Windows1251.h"

namespace tools {

void ToolHost::show(const std::string& text, MessageKind kind) {
    ShowMessage(text, kind);
}

std::string ToolHost::cashierPassword() {
    return Utf8ToWindows1251(passwords_.cashierPassword);
}

std::string ToolHost::programmingPassword() {
    return Utf8ToWindows1251(passwords_.programmingPassword);
}

std::string ToolHost::reportsPassword() {
    return Utf8ToWindows1251(passwords_.reportsPassword);
}

}  // namespace tools
