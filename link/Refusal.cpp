#include <string>

#include "Link.h"
#include "LinkState.h"
#include "PostedMessages.h"

namespace {

// Answer and fields of a refused call: empty texts, never null, for a reader that looks anyway.
const char kNoText[] = "";

void FillRefusal(LinkState& link, int message, int command, const char* data) {
    link.refusedData = data ? data : "";
    RetData& record = link.refusal;
    record = RetData{};
    record.Cmd = command;
    record.Msg = message;
    record.Flags = rfRefused;
    record.CmdName = CommandName(command);
    record.SentData = link.refusedData.c_str();
    record.Answer = kNoText;
    for (const char*& field : record.Fields) field = kNoText;
}

}  // namespace

int RefuseCommand(WindowHandle window, ResultCallback callback, int message, int command,
                  const char* data, const std::string& reason, int code) {
    LinkState& link = Link();
    link.refusalReason = reason;
    FillRefusal(link, message, command, data);
    // Delivered where an exchange of the same call would be.
    const ResultCallback target = window != 0 ? link.storedCallback : callback;
    if (target) {
        target(link.refusal);
    } else {
        PostLinkMessage(
            {window, kLinkResultMessage, static_cast<std::uintptr_t>(command), &link.refusal});
    }
    return code;
}

const char* RefusalReason() {
    return Link().refusalReason.c_str();
}
