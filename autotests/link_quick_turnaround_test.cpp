// The quick turnaround on a real terminal device: once the answer or a NAK has ended the wait,
// the line is drained with short reads; the wait for the answer itself is as without it.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ExchangeObserver.h"
#include "ExchangeTrace.h"
#include "Link.h"
#include "LinkState.h"
#include "MemoryPort.h"
#include "PseudoTerminal.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const emulator::StatusBytes kReady = {0, 0, 0, 0, 0, 0x3A};
const std::uint32_t kReadyFlags =
    rfFmFormatted | rfFiscalized | rfTaxRatesSet | rfNumbersProgrammed;

// After the request: wait `after`, then write `bytes`.
struct Step {
    milliseconds after;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> Ready() {
    return emulator::BuildAnswer(0x21, 0x4A, "", kReady);
}

// An answer to the status request with sequence byte `seq` and `data`.
std::vector<std::uint8_t> Answer(std::uint8_t seq, const std::string& data) {
    return emulator::BuildAnswer(seq, 0x4A, data, kReady);
}

std::vector<Step> SynFor(milliseconds total, milliseconds every) {
    std::vector<Step> steps;
    for (milliseconds at{0}; at < total; at += every) steps.push_back({every, {0x16}});
    return steps;
}

// Notes every byte read, when the first 0x03 or NAK arrived, the last byte, and when the
// exchange ended.
struct Timings final : ExchangeObserver {
    Clock::time_point waitEnded{}, lastByte{}, ended{};
    std::vector<std::uint8_t> bytes;
    void requestWritten(const std::uint8_t*, std::size_t, std::uint8_t,
                        Clock::time_point) override {}
    void byteReceived(std::uint8_t byte, Clock::time_point at) override {
        if ((byte == 0x03 || byte == 0x15) && waitEnded == Clock::time_point{}) waitEnded = at;
        lastByte = at;
        bytes.push_back(byte);
    }
    void exchangeEnded(const RetData&, Clock::duration, Clock::time_point at) override {
        ended = at;
    }
    long long drainMs() const {
        return std::chrono::duration_cast<milliseconds>(ended - waitEnded).count();
    }
    long long afterLastByteMs() const {
        return std::chrono::duration_cast<milliseconds>(ended - lastByte).count();
    }
};

class QuickTurnaroundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Link() = LinkState{};
        ASSERT_GE(OpenPortByPath(terminal.path(), 115200), 0) << LastOpenError();
        SetExchangeObserver(&timings);
    }
    void TearDown() override {
        if (printer.joinable()) printer.join();
        ClosePort();
        Link() = LinkState{};
    }

    // Answers the next request with `steps`, on a thread of its own.
    void Script(std::vector<Step> steps) {
        printer = std::thread([this, steps] {
            if (!terminal.readFrame(milliseconds(2000))) return;
            for (const Step& step : steps) {
                std::this_thread::sleep_for(step.after);
                terminal.write(step.bytes);
            }
        });
    }

    const RetData& Exchange(bool quick) {
        SetQuickTurnaround(quick);
        started = Clock::now();
        ExecuteCommandWithCallback(nullptr, 0, 74, "X");
        return LastRetData();
    }

    long long elapsedMs() const {
        return std::chrono::duration_cast<milliseconds>(timings.ended - started).count();
    }

    PseudoTerminal terminal;
    std::thread printer;
    Timings timings;
    Clock::time_point started;
};

struct EndCase {
    const char* name;
    bool quick;
    std::vector<std::uint8_t> reply;
    std::uint32_t flags;
    long long drainAtLeastMs, drainAtMostMs;
};

class QuickEndTest : public QuickTurnaroundTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(QuickEndTest, DrainAfterTheWaitEnded) {
    Script({{milliseconds(0), GetParam().reply}});
    EXPECT_EQ(Exchange(GetParam().quick).Flags, GetParam().flags);
    EXPECT_GE(timings.drainMs(), GetParam().drainAtLeastMs);
    EXPECT_LE(timings.drainMs(), GetParam().drainAtMostMs);
}

// The quick drain is 5 ms; the bounds leave room for a busy machine.
INSTANTIATE_TEST_SUITE_P(
    Replies, QuickEndTest,
    ::testing::Values(EndCase{"QuickAnswer", true, Ready(), kReadyFlags, 4, 40},
                      EndCase{"QuickNak", true, {0x15}, rfNak, 4, 40},
                      EndCase{"DefaultAnswer", false, Ready(), kReadyFlags, 95, 400},
                      EndCase{"DefaultNak", false, {0x15}, rfNak, 95, 400}),
    [](const auto& info) { return std::string(info.param.name); });

// The late bytes are written on their own right after the answer: the link meets them in its
// short reads after the 0x03 (a delay before them would race the 5 ms on a busy machine).
TEST_F(QuickTurnaroundTest, ByteDuringTheShortDrainIsFedAndLeavesTheVerdict) {
    Script({{milliseconds(0), Ready()}, {milliseconds(0), {0x15, 0x0D}}});
    const RetData& result = Exchange(true);
    EXPECT_EQ(result.Flags, kReadyFlags);  // a late NAK does not turn the answer into one
    EXPECT_EQ(std::string(result.Answer), "");
    ASSERT_GE(timings.bytes.size(), 2u);  // read and handed on to the receiver
    EXPECT_EQ(timings.bytes[timings.bytes.size() - 2], 0x15);
    EXPECT_EQ(timings.bytes.back(), 0x0D);
    EXPECT_GT(timings.lastByte, timings.waitEnded);
    EXPECT_LE(timings.afterLastByteMs(), 40);
}

// 300 ms without a byte between the SYN and the answer: three empty reads of the wait, but sixty
// of a 5 ms drain, which would have given up.
TEST_F(QuickTurnaroundTest, SynBeforeTheAnswerKeepsTheWait) {
    std::vector<Step> steps = SynFor(milliseconds(600), milliseconds(60));
    steps.push_back({milliseconds(300), Ready()});
    Script(steps);
    EXPECT_EQ(Exchange(true).Flags, kReadyFlags);
    EXPECT_GE(elapsedMs(), 850);
    EXPECT_LE(timings.drainMs(), 40);
}

// The wait for an answer keeps its 100 ms reads: counted on an in-memory line, whose empty reads
// return at once but add up the time each would have waited (the limit itself is measured once
// on a real line, in the serial line's tests).
TEST(QuickTurnaroundSilenceTest, SilenceLimitStillEndsASilentExchangeAfterAboutFiveSeconds) {
    Link() = LinkState{};
    const auto line = std::make_shared<MemoryLine>();
    AttachPort(std::make_unique<MemoryPort>(line));
    SetQuickTurnaround(true);
    ASSERT_EQ(ExecuteCommandWithCallback(nullptr, 0, 74, "X"), 0);
    EXPECT_EQ(LastRetData().Flags, static_cast<std::uint32_t>(rfTimeout));
    EXPECT_GE(line->silentWaited, milliseconds(4800));
    EXPECT_LE(line->silentWaited, milliseconds(7000));
    Link() = LinkState{};
}

// A whole answer with another sequence number than the request's, arriving first: a late copy
// of an earlier answer. The quick turnaround passes over it and waits for the answer; the default
// mode takes whatever frame comes first, as it always has.
struct LateCopyCase {
    const char* name;
    bool quick;
    const char* answer;
};

class LateCopyTest : public QuickTurnaroundTest,
                     public ::testing::WithParamInterface<LateCopyCase> {};

TEST_P(LateCopyTest, DuringTheWait) {
    Script({{milliseconds(0), Answer(0x20, "late")}, {milliseconds(20), Answer(0x21, "own")}});
    const RetData& result = Exchange(GetParam().quick);
    EXPECT_EQ(result.Flags, kReadyFlags);
    EXPECT_EQ(std::string(result.Answer), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Modes, LateCopyTest,
                         ::testing::Values(LateCopyCase{"Quick", true, "own"},
                                           LateCopyCase{"Default", false, "late"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The late copy comes after the quick drain of its own exchange: it waits on the line until the
// next request, where it is read and traced as late bytes of the exchange before, and the next
// exchange gets its own answer.
TEST_F(QuickTurnaroundTest, ACopyWaitingBeforeTheNextRequestIsTracedAsLate) {
    std::vector<std::string> lines;
    ExchangeTrace trace([&lines](const std::string& line) { lines.push_back(line); }, false);
    SetExchangeObserver(&trace);
    printer = std::thread([this] {
        if (!terminal.readFrame(milliseconds(2000))) return;
        terminal.write(Answer(0x21, "first"));
        std::this_thread::sleep_for(milliseconds(40));
        terminal.write(Answer(0x21, "first"));
        if (terminal.readFrame(milliseconds(2000))) terminal.write(Answer(0x22, "second"));
    });
    EXPECT_EQ(std::string(Exchange(true).Answer), "first");
    std::this_thread::sleep_for(milliseconds(120));  // the copy is on the line by now
    EXPECT_EQ(std::string(Exchange(true).Answer), "second");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[3].rfind("<-   74 ", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("\"first\""), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4], "<-  поздние байты пропущены");
    EXPECT_EQ(lines[5].rfind("->   74 ", 0), 0u) << lines[5];
    EXPECT_NE(lines[6].find("\"second\""), std::string::npos) << lines[6];
}

}  // namespace
