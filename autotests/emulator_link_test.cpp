// End to end: the link, a pseudo-terminal and the virtual printer on its own thread.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ControlChannel.h"
#include "EmulatorFixture.h"
#include "PseudoTerminal.h"
#include "QuickSilencePort.h"
#include "Windows1251.h"

namespace {

using Clock = std::chrono::steady_clock;

// These are the flags every answer carries while the emulator is in its default state and no fault
// is armed.
constexpr std::uint32_t kReady = rfFmFormatted | rfFiscalized | rfTaxRatesSet | rfNumbersProgrammed;

class EmulatorLinkTest : public EmulatorFixture {
  protected:
    // Each control command must answer "ok"; otherwise the test stops, with the line that failed.
    void Control(const std::string& line) {
        ASSERT_EQ(emulator::RunControlCommand(printer, line), "ok") << line;
    }
};

struct ReadCase {
    const char* name;
    int command;
    std::string data;
    // Field indexes start at 0; only the listed fields are compared.
    std::vector<std::pair<int, std::string>> fields;  // index, expected text
    int numFields;
};

class ReadCommandTest : public EmulatorLinkTest, public ::testing::WithParamInterface<ReadCase> {};

// The field count is compared too, so an extra or a missing separator fails even when the listed
// fields match.
TEST_P(ReadCommandTest, FieldsStandWhereTheToolReadsThem) {
    const RetData& result = Exchange(GetParam().command, GetParam().data);
    EXPECT_EQ(result.Flags, kReady);
    EXPECT_EQ(result.NumFields, GetParam().numFields) << result.Answer;
    for (const auto& [index, text] : GetParam().fields) EXPECT_EQ(Field(result, index), text);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReadCommandTest,
    ::testing::Values(
        ReadCase{"Diagnostics",
                 90,
                 "1",
                 {{0, "3.30-250913"}, {4, "1011000"}, {6, "VK00012345"}, {7, "3000123456"}},
                 8},
        ReadCase{"TaxNumber", 99, "", {{0, "123456789012"}, {1, "0"}}, 2},
        ReadCase{"TaxRatesWhole", 97, "", {{0, "1111"}, {1, "20.00"}}, 5},
        ReadCase{"DecimalsAndRates", 83, "", {{1, "1111"}, {2, "20.00"}, {5, "0.00"}}, 6},
        ReadCase{"Network", 37, "", {{0, "1"}, {1, "C0A80164"}, {5, "5000"}, {7, "100E"}}, 8},
        ReadCase{"ModemState", 108, "0", {{0, "78"}, {1, "01-12-26"}, {4, "11:45"}}, 5},
        ReadCase{"IdDev", 255, "", {{0, "305419896"}}, 1}, ReadCase{"Status", 74, "W", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer is "date time": two 8-character fields with a space at index 8 between them.
TEST_F(EmulatorLinkTest, DateAndTimeComeAsTwoFields) {
    const RetData& result = Exchange(62);
    ASSERT_EQ(result.NumFields, 2);
    EXPECT_EQ(std::string(result.Fields[0]).size(), 8u);
    EXPECT_EQ(std::string(result.Fields[1]).size(), 8u);
    EXPECT_EQ(std::string(result.Answer)[8], ' ');
}

TEST_F(EmulatorLinkTest, CyrillicNameRoundTripsThroughThePrintersCodePage) {
    SetPassThrough(0);
    const std::string name = Utf8ToWindows1251("Ігор Їжаків єдиний");
    EXPECT_EQ(Exchange(102, "5,7419," + name).Flags, kReady);
    EXPECT_EQ(Windows1251ToUtf8(Field(Exchange(112, "5"), 6)), "Iгор Їжакiв єдиний")
        << "І and і have no place of their own in the printer's code page";
}

struct FaultCase {
    const char* name;
    std::string control;
    // A nonzero `exactFlags` asks for an exact match; otherwise any one of `acceptedFlags` is
    // enough. Dropped bytes and a stray start can end either as a checksum error or as a timeout.
    std::uint32_t acceptedFlags;  // the record must carry one of these flags ...
    std::uint32_t exactFlags;     // ... or exactly these (0: not checked)
};

class FaultTest : public EmulatorLinkTest, public ::testing::WithParamInterface<FaultCase> {};

// Each fault is armed for one request only, so the second exchange must come back clean.
TEST_P(FaultTest, LineFaultEndsInTheRightFlags) {
    Control(GetParam().control);
    const RetData& result = Exchange(74, "X");
    if (GetParam().exactFlags) {
        EXPECT_EQ(result.Flags, GetParam().exactFlags);
    } else {
        EXPECT_TRUE(result.Flags & GetParam().acceptedFlags) << result.Flags;
    }
    EXPECT_EQ(Exchange(74, "X").Flags, kReady) << "the fault is gone for the next request";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(FaultCase{"Nak", "nak 1", 0, rfNak},
                      FaultCase{"BadChecksum", "bad-checksum 1", 0, rfChecksumError},
                      FaultCase{"EarlyEnd", "garble early-end", 0, rfChecksumError},
                      FaultCase{"DroppedBytes", "garble drop", rfChecksumError | rfTimeout, 0},
                      FaultCase{"StrayStart", "garble stray-start", rfChecksumError | rfTimeout, 0},
                      FaultCase{"TrailingBytes", "trailing 16410305", 0, kReady},
                      FaultCase{"OtherSequence", "seq 7E", 0, kReady},
                      FaultCase{"OtherCommand", "cmd 33", 0, kReady}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal covers only command 99, so command 90 still passes. It lasts over several requests
// until it is switched off.
TEST_F(EmulatorLinkTest, OneCommandRefusedUntilSwitchedOff) {
    Control("nak-command 99");
    EXPECT_EQ(Exchange(90, "1").Flags, kReady);
    EXPECT_EQ(Exchange(99).Flags, static_cast<std::uint32_t>(rfNak));
    EXPECT_EQ(Exchange(99).Flags, static_cast<std::uint32_t>(rfNak));
    Control("nak-command off");
    EXPECT_EQ(Exchange(99).Flags, kReady);
}

// Unlike line faults, forced status bits stay on every answer until they are cleared.
TEST_F(EmulatorLinkTest, ForcedStatusBitsStayUntilCleared) {
    Control("status set 0 10");
    EXPECT_EQ(Exchange(74, "X").Flags, kReady | rfPrinterFault);
    EXPECT_EQ(Exchange(74, "X").Flags, kReady | rfPrinterFault);
    Control("status clear 0 10");
    EXPECT_EQ(Exchange(74, "X").Flags, kReady);
}

// Reached without its five seconds: the unanswered request's empty reads return at once (the
// limit in time is measured once on a real line, in the serial line's tests).
TEST_F(EmulatorLinkTest, SilenceEndsAsTimeout) {
    // QuickSilencePort wraps the real port so that reads with no data return at once. The wait
    // still counts up to kSilenceLimit empty reads.
    Link().port = std::make_unique<QuickSilencePort>(std::move(Link().port), printer);
    Control("silent 1");
    EXPECT_EQ(Exchange(74, "X").Flags, static_cast<std::uint32_t>(rfTimeout));
    EXPECT_EQ(Link().receiver.silenceCount, kSilenceLimit) << "the whole silence limit was waited";
    EXPECT_EQ(Exchange(74, "X").Flags, kReady) << "only the one request went unanswered";
}

// Six seconds of SYN keep the wait going past the silence limit: the answer still arrives, after
// at least 5.9 seconds.
TEST_F(EmulatorLinkTest, SynKeepsTheWaitAliveBeyondTheSilenceLimit) {
    Control("syn 6");
    const auto start = Clock::now();
    EXPECT_EQ(Exchange(74, "X").Flags, kReady);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(5900));
}

// After a hang-up the old port is closed, and the printer is plugged in again before the path is
// reopened at 19200.
TEST_F(EmulatorLinkTest, HangUpEndsAsTimeoutAndANewLineWorks) {
    Control("hangup");
    EXPECT_EQ(Exchange(74, "X").Flags, static_cast<std::uint32_t>(rfTimeout));
    ClosePort();
    ASSERT_TRUE(printer.replug());
    ASSERT_GE(OpenPortByPath(printer.path(), 19200), 0);
    EXPECT_EQ(Exchange(74, "X").Flags, kReady);
}

// The journal stores the request as decoded from the frame, so the text read back has passed
// through the printer's code page.
TEST_F(EmulatorLinkTest, JournalKeepsEveryRequestDecoded) {
    SetPassThrough(0);
    Exchange(42, Utf8ToWindows1251("Привіт"));
    const auto journal = printer.journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].command, 42);
    EXPECT_EQ(Windows1251ToUtf8(journal[0].data), "Привiт") << "і goes out as Latin i";
    EXPECT_TRUE(journal[0].valid);
}

struct RefusedControl {
    const char* name;
    const char* line;
    const char* reply;  // what the reply begins with
};

class RefusedControlTest : public EmulatorLinkTest,
                           public ::testing::WithParamInterface<RefusedControl> {};

// Values that would overflow once turned into a count or a duration are refused with the
// reason, never taken as "ok".
TEST_P(RefusedControlTest, IsRefusedWithItsReason) {
    // `rfind(prefix, 0) == 0` tests "begins with". The second call in the message runs only when
    // the check fails.
    EXPECT_EQ(emulator::RunControlCommand(printer, GetParam().line).rfind(GetParam().reply, 0), 0u)
        << emulator::RunControlCommand(printer, GetParam().line);
    EXPECT_EQ(Exchange(74, "X").Flags, kReady) << "no fault was armed";
}

// These counts and durations are too large to be taken, and the bare or odd-length arguments are
// refused with their usage line.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedControlTest,
    ::testing::Values(RefusedControl{"SynSecondsOverflow", "syn 99999999999999999", "refused: "},
                      RefusedControl{"SynPastLong", "syn 999999999999999999999999", "refused: "},
                      RefusedControl{"NakCountOverflow", "nak 99999999999999", "refused: "},
                      RefusedControl{"SilentCountOverflow", "silent 2147483648", "refused: "},
                      RefusedControl{"BadChecksumOverflow", "bad-checksum 99999999999",
                                     "refused: "},
                      RefusedControl{"SlowOverflow", "slow 9223372036854775807", "refused: "},
                      RefusedControl{"LateCopyOverflow", "late-copy 3600001", "refused: "},
                      RefusedControl{"BareLateCopy", "late-copy", "usage: late-copy MS|off"},
                      RefusedControl{"BareTrailing", "trailing", "usage: trailing HEX"},
                      RefusedControl{"OddTrailing", "trailing 160", "usage: trailing HEX"}),
    [](const auto& info) { return std::string(info.param.name); });

// Hex bytes may be separated by spaces. `nak 2147483647`, the largest 32-bit int, is accepted,
// while 2147483648 and above are refused in the cases above.
TEST_F(EmulatorLinkTest, TrailingBytesMayBeGivenSpaced) {
    Control("trailing 16 16");
    EXPECT_EQ(Exchange(74, "X").Flags, kReady);
    EXPECT_EQ(emulator::RunControlCommand(printer, "nak 2147483647"), "ok");
}

// A flood of bad frames keeps the journal at its last entries instead of growing it without
// end.
TEST_F(EmulatorLinkTest, JournalKeepsOnlyTheLastRequestsUnderAFlood) {
    // The port is closed and the test writes straight to the pseudo-terminal in place of the tool,
    // so the flood is not slowed by the link's exchanges.
    ClosePort();
    const int tool = ::open(printer.path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(tool, 0);
    // The flood is 500 frames more than the journal holds, so 500 entries have to be dropped.
    constexpr std::size_t kFrames = emulator::PtyPrinter::kJournalEntries + 500;
    emulator::Bytes flood;
    for (std::size_t i = 0; i < kFrames; ++i) {
        // LEN claims no data, SEQ counts, CMD marks the order; the checksum is wrong.
        const emulator::Bytes frame{0x01, 0x24, 0x20, static_cast<std::uint8_t>(i % 200 + 33),
                                    0x05, 0x30, 0x30, 0x30,
                                    0x30, 0x03};
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    ASSERT_EQ(::write(tool, flood.data(), flood.size()), static_cast<ssize_t>(flood.size()));
    // The test polls for up to 10 seconds until the marker of the last frame appears at the end of
    // the journal.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    std::vector<emulator::JournalEntry> journal;
    while (Clock::now() < deadline) {
        journal = printer.journal();
        if (!journal.empty() && journal.back().raw[3] == (kFrames - 1) % 200 + 33) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(tool);
    ASSERT_EQ(journal.size(), emulator::PtyPrinter::kJournalEntries);
    // The journal keeps frames kFrames−N to kFrames−1, where N is kJournalEntries. The oldest kept
    // is frame 500, whose marker is 500 % 200 + 33 = 133.
    EXPECT_EQ(journal.front().raw[3], (kFrames - emulator::PtyPrinter::kJournalEntries) % 200 + 33)
        << "the oldest requests go first";
    EXPECT_FALSE(journal.back().valid);
}

// A line that never goes quiet after a complete answer is read for at most a second more; the
// answer keeps its verdict.
TEST(LinkDrainTest, ANoisyLineAfterTheAnswerEndsTheExchangeWithinASecond) {
    // This test runs without the fixture, so it clears the link before it starts and again at its
    // end.
    Link() = LinkState{};
    PseudoTerminal terminal;
    ASSERT_GE(OpenPortByPath(terminal.path(), 19200), 0) << LastOpenError();
    // The thread plays the printer: it reads one request, answers "OK" with zero status, then
    // writes three bytes every 20 ms for 4 seconds.
    std::thread printer([&terminal] {
        const auto frame = terminal.readFrame(std::chrono::seconds(2));
        if (!frame) return;
        terminal.write(emulator::BuildAnswer(frame->request.sequence, frame->request.command, "OK",
                                             {0, 0, 0, 0, 0, 0}));
        const auto end = Clock::now() + std::chrono::seconds(4);
        while (Clock::now() < end) {
            terminal.write({0x16, 0x15, 0x16});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const auto start = Clock::now();
    // The call passes a null callback, so the outcome is read from LastRetData.
    ExecuteCommandWithCallback(nullptr, 0, 74, "X");
    const auto took = Clock::now() - start;
    printer.join();
    ClosePort();
    // The line keeps sending bytes for 4 seconds, yet the exchange must end within 1.8 seconds.
    EXPECT_LT(took, std::chrono::milliseconds(1800));
    EXPECT_EQ(LastRetData().Flags & kLinkLevelFlags, 0u) << "the answer's verdict stands";
    EXPECT_STREQ(LastRetData().Answer, "OK");
    Link() = LinkState{};
}

// The way out of a wait kept alive by SYN: abandoning ends it at once as a timeout.
TEST_F(EmulatorLinkTest, AbandoningEndsAnExchangeKeptWaitingBySyn) {
    // With SYN sent without end the wait would never run out of itself, so only AbandonExchange
    // can end it.
    Control("syn forever");
    // AbandonExchange is called from a second thread 700 ms in, while the main thread is blocked
    // in the exchange.
    std::thread person([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        AbandonExchange();
    });
    const auto start = Clock::now();
    EXPECT_EQ(Exchange(74, "X").Flags, static_cast<std::uint32_t>(rfTimeout));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
    person.join();
    // SYN is switched off before the last exchange, so that exchange shows the abandon did not
    // carry over.
    Control("syn off");
    EXPECT_EQ(Exchange(74, "X").Flags, kReady) << "the next exchange is not abandoned";
}

}  // namespace
