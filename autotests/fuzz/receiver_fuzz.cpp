// Feeds arbitrary replies to one exchange and checks what must hold for any reply.
//
// Input: byte 0 picks the command (its fix-ups differ), bit 0 of byte 1 the pass-through flag;
// the rest is the reply, where 0xFF is an escape: FF 00 an empty read, FF 01 a line error,
// FF 02 the byte 0xFF itself.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The in-memory line, noting how many reads had been made when the exchange got its verdict (a
// frame ended by its 0x03, or a NAK; a lone 0x03 before any frame decides nothing).
class WatchedPort final : public SerialPort {
  public:
    explicit WatchedPort(std::shared_ptr<MemoryLine> line) : inner_(std::move(line)) {}

    ReadStatus readByte(std::uint8_t& byte) override {
        const ReceiverState& r = Link().receiver;
        if (!verdictAt && Link().linkIdle == 1 && !(r.errorCode & kStrayEnd)) verdictAt = reads_;
        ++reads_;
        return inner_.readByte(byte);
    }
    void write(const std::uint8_t* bytes, std::size_t count) override {
        inner_.write(bytes, count);
    }
    void purge() override { inner_.purge(); }
    void flush() override { inner_.flush(); }
    bool close() override { return inner_.close(); }

    std::optional<std::size_t> verdictAt;

  private:
    MemoryPort inner_;
    std::size_t reads_ = 0;
};

// What an exchange tells its caller, copied out of the link's buffers.
struct Verdict {
    std::uint32_t flags;
    std::string answer;
    std::vector<std::string> fields;
    std::vector<std::uint8_t> status;
    bool operator==(const Verdict&) const = default;
};

Verdict VerdictOf(const RetData& result) {
    Verdict verdict{result.Flags, result.Answer, {}, {result.StatusBytes, result.StatusBytes + 6}};
    for (int i = 0; i < result.NumFields; ++i) verdict.fields.emplace_back(result.Fields[i]);
    return verdict;
}

// One exchange of command `command` answered by `reply`; returns the watched port's note.
std::optional<std::size_t> Exchange(int command, std::uint8_t passThrough,
                                    const MemoryLine::Reply& reply) {
    Link() = LinkState{};
    auto line = std::make_shared<MemoryLine>();
    line->reply(reply);
    auto port = std::make_unique<WatchedPort>(line);
    WatchedPort* watched = port.get();
    AttachPort(std::move(port));
    SetPassThrough(passThrough);
    Check(ExecuteCommandWithCallback(Delivered, 0, command, "X") == 0);
    return watched->verdictAt;
}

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
    if (result.Flags & (rfTimeout | rfNak)) {
        Check(result.NumFields == 0 && result.Answer[0] == 0);
        for (std::uint8_t s : result.StatusBytes) Check(s == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const MemoryLine::Reply reply = DecodeReply(data + 2, size - 2);
    const int command = kCommands[data[0] % (sizeof kCommands / sizeof kCommands[0])];
    const std::uint8_t passThrough = data[1] & 1;
    const std::optional<std::size_t> verdictAt = Exchange(command, passThrough, reply);
    CheckRecord(Link());
    if (!verdictAt || *verdictAt > reply.size()) return 0;
    // Once the exchange had its verdict, nothing that followed on the line may change it: the
    // same reply cut off right there must end in the same record.
    const Verdict full = VerdictOf(Link().record);
    Exchange(command, passThrough,
             MemoryLine::Reply(reply.begin(), reply.begin() + static_cast<long>(*verdictAt)));
    Check(VerdictOf(Link().record) == full);
    return 0;
}
