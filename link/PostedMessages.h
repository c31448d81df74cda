#pragma once

#include <cstdint>
#include <optional>

#include "RetData.h"

// Message number of a result posted to a window.
constexpr unsigned kLinkResultMessage = 0x1099;

// A result posted to a window rather than handed to a callback.
struct PostedMessage {
    WindowHandle window;    // 0: the calling thread's own queue
    unsigned message;       // kLinkResultMessage
    std::uintptr_t wParam;  // command code
    const RetData* lParam;  // the link's record; overwritten by the next exchange
};

void PostLinkMessage(const PostedMessage& message);
// Takes the oldest posted message, if any.
std::optional<PostedMessage> TakePostedMessage();
