#pragma once

#include <functional>
#include <string_view>

// Shows one modal message to the user and returns when it is closed. The text is UTF-8; a "\n"
// in it is a real line break. The application sets its message box here; tests set a recorder.
using MessageBoxFunction = std::function<void(std::string_view text)>;

void SetMessageBox(MessageBoxFunction show);
// Shows `text` through the message box that is set (on standard error when none is).
void ShowMessage(std::string_view text);
