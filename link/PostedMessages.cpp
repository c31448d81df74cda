#include "PostedMessages.h"

#include <deque>

namespace {

std::deque<PostedMessage>& queue() {
    // The posting thread's own queue, as a window's message queue belongs to its thread.
    static thread_local std::deque<PostedMessage> messages;
    return messages;
}

}  // namespace

void PostLinkMessage(const PostedMessage& message) {
    queue().push_back(message);
}

std::optional<PostedMessage> TakePostedMessage() {
    if (queue().empty()) return std::nullopt;
    PostedMessage message = queue().front();
    queue().pop_front();
    return message;
}
