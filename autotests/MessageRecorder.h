#pragma once

#include <string>
#include <vector>

#include "MessageBox.h"

// Records the messages the tool would show in boxes instead of showing them.
class MessageRecorder {
  public:
    MessageRecorder() {
        SetMessageBox([this](std::string_view text, MessageKind kind) {
            messages.emplace_back(text);
            kinds.push_back(kind);
        });
    }
    ~MessageRecorder() { SetMessageBox(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<std::string> messages;
    std::vector<MessageKind> kinds;  // the kind of each message, in the same order
};
