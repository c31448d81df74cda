// What the receiver makes of every kind of reply: one table of byte scripts to results.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "LinkFixture.h"

namespace {

using Event = MemoryLine::Event;
using Script = std::vector<Event>;

// Each byte becomes one MemoryLine event, so the line hands the receiver one byte per read.
Script Bytes(const std::vector<std::uint8_t>& bytes) {
    Script script;
    for (std::uint8_t b : bytes) script.push_back(MemoryLine::byte(b));
    return script;
}

// The left script is taken by value and extended, so chained + calls build a new script and leave
// the named ones as they were.
Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each empty read counts as one read timeout, 100 ms while waiting according to the test further
// down.
Script Silence(int reads) {
    return Script(static_cast<std::size_t>(reads), MemoryLine::silence());
}

const emulator::StatusBytes kReady = {0x00, 0x00, 0x00, 0x00, 0x00, 0x3A};
const std::uint32_t kReadyFlags =
    rfFmFormatted | rfFiscalized | rfTaxRatesSet | rfNumbersProgrammed;

// Sequence 0x21 and command 0x4A (74), as the first request of each test is sent.
Script Frame(const std::string& data, emulator::StatusBytes status = kReady) {
    return Bytes(emulator::BuildAnswer(0x21, 0x4A, data, status));
}

Script FrameWithBadChecksum(const std::string& data) {
    // The frame's data stays intact but no longer passes its checksum, as BadChecksumStillSplits
    // expects: rfChecksumError with the data still split.
    auto bytes = emulator::BuildAnswer(0x21, 0x4A, data, kReady);
    bytes[bytes.size() - 2] ^= 0x01;
    return Bytes(bytes);
}

// The first `count` bytes of a frame.
Script FramePrefix(const std::string& data, std::size_t count) {
    auto bytes = emulator::BuildAnswer(0x21, 0x4A, data, kReady);
    // A frame cut after `count` bytes; what follows it in the script (silence, NAK, another start)
    // decides how it ends.
    bytes.resize(count);
    return Bytes(bytes);
}

// The rest of a frame from byte `from` on.
Script FrameSuffix(const std::string& data, std::size_t from) {
    auto bytes = emulator::BuildAnswer(0x21, 0x4A, data, kReady);
    // FramePrefix and FrameSuffix with the same count give the whole frame back, so an event can
    // be placed inside a frame.
    return Bytes(std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(from), bytes.end()));
}

struct ReplyCase {
    const char* name;
    Script reply;
    std::uint32_t flags;
    std::string answer;
    int numFields;
    // The status bytes are compared only when a case gives them.
    std::optional<emulator::StatusBytes> status = std::nullopt;  // checked when given
};

// gtest prints the case name on a failure instead of dumping the struct's bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceiverTest : public LinkFixture, public ::testing::WithParamInterface<ReplyCase> {};

// Every case sends command 74 with "X" once and must deliver exactly one record.
TEST_P(ReceiverTest, ReplyEndsInTheRightRecord) {
    const ReplyCase& c = GetParam();
    line->reply(c.reply);
    ASSERT_EQ(Send(74, "X"), 0);
    ASSERT_EQ(delivered.size(), 1u);
    const RetData& result = delivered[0];
    EXPECT_EQ(result.Flags, c.flags);
    EXPECT_EQ(std::string(result.Answer), c.answer);
    EXPECT_EQ(result.NumFields, c.numFields);
    EXPECT_EQ(result.Cmd, 74);
    // Without an answer frame (timeout, NAK, or a reply of one byte such as a lone 0x03), every
    // status byte must be zero.
    if (c.flags & (rfTimeout | rfNak) || c.reply.size() == 1) {  // no answer frame
        for (std::uint8_t s : result.StatusBytes) EXPECT_EQ(s, 0);
    }
    if (c.status) {
        EXPECT_EQ(emulator::StatusBytes(std::to_array(result.StatusBytes)), *c.status);
    }
}

const std::vector<std::uint8_t> kSyn = {0x16};
const emulator::StatusBytes kOther = {0x21, 0x02, 0x08, 0x08, 0x00, 0x00};
const emulator::StatusBytes kNone = {};

// The count is clamped to the frame's size, so the default of 99 gives the whole frame when it is
// shorter; its sequence 0x22 and its status kOther differ from those of the expected frame.
Script OtherFrame(std::size_t count = 99) {
    auto bytes = emulator::BuildAnswer(0x22, 0x4A, "XYZ", kOther);
    bytes.resize(std::min(count, bytes.size()));
    return Bytes(bytes);
}

// Worked limits: 50 empty reads end the wait with rfTimeout (50 × 100 ms, about five seconds),
// while a SYN after 49 starts the count again, so 3 × 49 silences with two SYNs between them still
// reach the frame.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReceiverTest,
    ::testing::Values(
        ReplyCase{"GoodFrame", Frame("A,B"), kReadyFlags, "A,B", 2},
        ReplyCase{"SynBeforeTheFrame", Bytes({0x16, 0x16, 0x16}) + Frame("A"), kReadyFlags, "A", 1},
        ReplyCase{"SynKeepsTheWaitAlive",
                  Silence(49) + Bytes(kSyn) + Silence(49) + Bytes(kSyn) + Silence(49) + Frame("A"),
                  kReadyFlags, "A", 1},
        ReplyCase{"FiftyEmptyReadsEndTheWait", Silence(50) + Frame("A"), rfTimeout, "", 0},
        ReplyCase{"NakAlone", Bytes({0x15}), rfNak, "", 0},
        ReplyCase{"NakThenAFrame", Bytes({0x15}) + Frame("A"), rfNak, "", 0},
        ReplyCase{"NakCutsAFrameShort", FramePrefix("ABCDEF", 14) + Bytes({0x15}), rfNak, "", 0},
        ReplyCase{"EmptyData", Frame(""), kReadyFlags, "", 0},
        ReplyCase{"SecondStartMidFrameStartsAgain", FramePrefix("OLD", 6) + Frame("NEW"),
                  kReadyFlags, "NEW", 1},
        ReplyCase{"BytesAfterTheEndChangeNothing", Frame("A") + Bytes({'Z', 0x05, 0x03, 0x16}),
                  kReadyFlags, "A", 1},
        ReplyCase{"EarlyEndInsideTheData", FramePrefix("ABCDEF", 7) + Bytes({0x03}),
                  rfChecksumError, "ABC", 1},
        ReplyCase{"StrayEndAlone", Bytes({0x03}), rfChecksumError, "", 0},
        ReplyCase{"BadChecksumStillSplits", FrameWithBadChecksum("A,,B"), rfChecksumError, "A,,B",
                  3},
        ReplyCase{"StrayEndThenAFrameCutBySilence", Bytes({0x03}) + FramePrefix("ABCDEF", 14),
                  rfTimeout, "", 0},
        ReplyCase{"Silence", Script{}, rfTimeout, "", 0},
        ReplyCase{"FrameCutBySilence", FramePrefix("ABCDEF", 8), rfTimeout, "", 0},
        ReplyCase{"LineErrorBreaksTheFrame",
                  FramePrefix("AB", 5) + Script{MemoryLine::error()} + FrameSuffix("AB", 5),
                  rfChecksumError, "A", 1},
        ReplyCase{"ControlBytesInsideTheData", Frame("\x0D\x11\x13\x04\x05\x16"), kReadyFlags,
                  "\x0D\x11\x13\x04\x05\x16", 1},
        ReplyCase{"OtherSeqAndCmdAreAccepted",
                  Bytes(emulator::BuildAnswer(0x55, 0x21, "A", kReady)), kReadyFlags, "A", 1},
        ReplyCase{"StatusBitsBecomeFlags", Frame("", {0x21, 0x02, 0x08, 0x08, 0x00, 0x00}),
                  rfSyntaxError | rfGeneralError | rfNotAllowed | rfFiscalReceiptOpen, "", 0},
        // Whatever trails the frame or NAK that ended the wait is drained: the verdict, the
        // answer data and the status bytes stay that frame's.
        ReplyCase{"GoodFrameThenNak", Frame("ABC") + Bytes({0x15}), kReadyFlags, "ABC", 1, kReady},
        ReplyCase{"BadChecksumThenStart", FrameWithBadChecksum("ABC") + Bytes({0x01}),
                  rfChecksumError, "ABC", 1, kReady},
        ReplyCase{"GoodFrameThenTheStartOfAnother", Frame("ABC") + OtherFrame(12), kReadyFlags,
                  "ABC", 1, kReady},
        ReplyCase{"GoodFrameThenAnotherWhole", Frame("ABC") + OtherFrame(), kReadyFlags, "ABC", 1,
                  kReady},
        ReplyCase{"EarlyEndThenAWholeFrame", FramePrefix("ABCDEF", 7) + Bytes({0x03}) + Frame("OK"),
                  rfChecksumError, "ABC", 1, kNone},
        ReplyCase{"NakThenNoise", Bytes({0x15}) + OtherFrame(5) + Bytes({0x03}), rfNak, "", 0,
                  kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkFixture, StatusBytesKeepTheirBitsWithBit7Cleared) {
    // Each status byte carries a different bit pattern and must come back unchanged in its own
    // position.
    line->reply(Bytes(emulator::BuildAnswer(0x21, 0x4A, "", {0x01, 0x02, 0x04, 0x08, 0x10, 0x7F})));
    Send(74, "W");
    const RetData& result = LastRetData();
    EXPECT_EQ(std::vector<std::uint8_t>(result.StatusBytes, result.StatusBytes + 6),
              (std::vector<std::uint8_t>{0x01, 0x02, 0x04, 0x08, 0x10, 0x7F}));
}

// The in-memory line adds up what its empty reads would have waited on a real one: 100 ms each
// while waiting and draining, 5 ms for the drain of the quick turnaround.
TEST_F(LinkFixture, EmptyReadsStandForTheReadTimeoutInForce) {
    line->reply(Silence(2) + Frame("OK"));
    Send(74, "X");
    // Two empty reads of 100 ms before the frame, then one more empty read of the default drain
    // after it: 300 ms.
    EXPECT_EQ(line->silentWaited, std::chrono::milliseconds(2 * 100 + 100));
    SetQuickTurnaround(true);
    // The second request's sequence number: the quick turnaround passes over any other answer.
    line->reply(Silence(2) + Bytes(Answer("OK", kReady, 0x4A, 0x22)));
    Send(74, "X");
    // silentWaited keeps adding up: the earlier 300, then 2 × 100 of the wait, then one 5 ms read
    // of the quick drain.
    EXPECT_EQ(line->silentWaited, std::chrono::milliseconds(300 + 2 * 100 + 5));
}

TEST_F(LinkFixture, AnyNewFrameAfterAStrayEndIsJudgedOnItsOwn) {
    // A stray 0x03 followed by a whole frame yields that frame's flags, unlike
    // StrayEndThenAFrameCutBySilence, where the frame that follows never ends.
    line->reply(Bytes({0x03}) + Frame("OK"));
    Send(74, "X");
    EXPECT_EQ(LastRetData().Flags, kReadyFlags);
}

}  // namespace
