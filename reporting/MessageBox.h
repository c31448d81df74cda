#pragma once

#include <functional>
#include <string_view>

// What a message tells the user: a failure or refusal (a warning), or anything else (success,
// a neutral notice such as "Тест остановлен"). The box shows an icon that tells them apart.
enum class MessageKind { Information, Warning };

// Shows one modal message to the user and returns when it is closed. The text is UTF-8; a "\n"
// in it is a real line break. The application sets its message box here; tests set a recorder.
// The box set holds for the calling thread only, as its link does.
using MessageBoxFunction = std::function<void(std::string_view text, MessageKind kind)>;

void SetMessageBox(MessageBoxFunction show);
// Shows `text` through the message box that is set (on standard error when none is).
void ShowMessage(std::string_view text, MessageKind kind = MessageKind::Information);
// Shows a failure or refusal: ShowMessage with MessageKind::Warning.
void ShowWarning(std::string_view text);

// Holds back every message of the calling thread while `condition` says so (nullptr: none is
// held). Whoever knows that messages would only repeat what was said sets it; the seam itself
// knows no reason.
using MessageHold = std::function<bool()>;
void HoldMessagesWhile(MessageHold condition);
