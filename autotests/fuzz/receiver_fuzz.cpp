// Feeds arbitrary replies to one exchange and checks what must hold for any reply.
//
// Input: byte 0 picks the command (its fix-ups differ), bit 0 of byte 1 the pass-through flag;
// the rest is the reply, where 0xFF is an escape: FF 00 an empty read, FF 01 a line error,
// FF 02 the byte 0xFF itself.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Link.h"
#include "LinkState.h"
#include "MemoryPort.h"

namespace {

constexpr int kCommands[] = {74, 50, 53, 62, 90};

void Check(bool holds) {
    if (!holds) std::abort();
}

bool Inside(const char* text, const char* buffer, std::size_t size) {
    if (text < buffer || text >= buffer + size) return false;
    return std::memchr(text, 0, static_cast<std::size_t>(buffer + size - text)) != nullptr;
}

MemoryLine::Reply DecodeReply(const std::uint8_t* data, std::size_t size) {
    MemoryLine::Reply reply;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != 0xFF || i + 1 == size) {
            reply.push_back(MemoryLine::byte(data[i]));
            continue;
        }
        switch (data[++i] % 3) {
            case 0:
                reply.push_back(MemoryLine::silence());
                break;
            case 1:
                reply.push_back(MemoryLine::error());
                break;
            default:
                reply.push_back(MemoryLine::byte(0xFF));
                break;
        }
    }
    return reply;
}

// A callback, so that results are not queued as window messages run after run.
void Delivered(RetData&) {}

void CheckRecord(const LinkState& link) {
    const RetData& result = link.record;
    const std::uint32_t linkFlags = result.Flags & kLinkLevelFlags;
    Check(linkFlags == 0 || (linkFlags == result.Flags && (linkFlags & (linkFlags - 1)) == 0));
    Check((result.Flags & 0xE0108000u) == 0);  // bits the link never sets
    Check(result.NumFields >= 0 && result.NumFields <= 20);
    for (int i = 0; i < result.NumFields; ++i)
        Check(Inside(result.Fields[i], link.receiver.answerData, kAnswerDataSize));
    Check(Inside(result.Answer, link.answerCopy, sizeof link.answerCopy));
    Check(std::strlen(result.Answer) <= kAnswerCopySize);
    for (std::uint8_t s : result.StatusBytes) Check(s < 0x80);
    Check(link.linkIdle == 1);
    if (result.Flags == rfTimeout) Check(result.NumFields == 0 && result.Answer[0] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    Link() = LinkState{};
    auto line = std::make_shared<MemoryLine>();
    line->reply(DecodeReply(data + 2, size - 2));
    AttachPort(std::make_unique<MemoryPort>(line));
    SetPassThrough(data[1] & 1);
    const int command = kCommands[data[0] % (sizeof kCommands / sizeof kCommands[0])];
    Check(ExecuteCommandWithCallback(Delivered, 0, command, "X") == 0);
    CheckRecord(Link());
    return 0;
}
