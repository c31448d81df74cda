// The tool's trace and the virtual printer's own trace of the same exchanges, over a real
// pseudo-terminal: line for line the same, as two traces of one run must be for diff.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

#include "EmulatorFixture.h"
#include "ExchangeTrace.h"
#include "WireTrace.h"

namespace {

using Lines = std::vector<std::string>;

// One fault case: the fault is armed on the virtual printer before a single exchange of this
// command and data, and the name becomes the test's suffix.
struct WireCase {
    const char* name;
    std::function<void(emulator::LineFaults&)> fault;
    int command;
    const char* data;  // Windows-1251
};

// The first two cases arm no fault and differ only in command. Each of the others arms one fault
// before command 74 or 90.
const WireCase kWireCases[] = {
    {"Answer", [](emulator::LineFaults&) {}, 90, "1"},
    {"CyrillicBothWays", [](emulator::LineFaults&) {}, 112, "1"},
    {"SynBeforeTheAnswer",
     [](emulator::LineFaults& f) { f.synFor = std::chrono::milliseconds(250); }, 74, "X"},
    {"Nak", [](emulator::LineFaults& f) { f.nakNext = 1; }, 74, "X"},
    {"BytesAfterTheAnswer",
     [](emulator::LineFaults& f) {
         // These bytes are sent after the next answer's frame, so both traces must show what
         // arrives past the frame's end.
         f.trailingNext = {0x0D, 0x0A};
     },
     74, "X"},
    {"BadChecksum", [](emulator::LineFaults& f) { f.badChecksumNext = 1; }, 74, "X"},
    {"EarlyEnd", [](emulator::LineFaults& f) { f.garbleNext = emulator::Garble::EarlyEnd; }, 90,
     "1"},
};

class WireTraceTest : public EmulatorFixture {
  protected:
    // Both traces are attached after the base setup and detached before the base teardown, so no
    // exchange in a test runs with only one side traced.
    void SetUp() override {
        EmulatorFixture::SetUp();
        SetPassThrough(0);  // the printer speaks its own code page
        SetExchangeObserver(&toolTrace);
        printer.setWireTrace(printerTrace);
    }
    void TearDown() override {
        SetExchangeObserver(nullptr);
        printer.setWireTrace(nullptr);
        EmulatorFixture::TearDown();
    }

    // Returns a copy taken under the lock that the printer's trace callback also holds, so a
    // comparison never reads the vector while that callback appends to it.
    Lines printerLines() {
        std::lock_guard lock(printerMutex);
        return printerSeen;
    }

    Lines toolLines;
    // Both traces are built with the same second argument, false, so any difference between their
    // lines comes from the exchange itself.
    ExchangeTrace toolTrace{[this](const std::string& line) { toolLines.push_back(line); }, false};
    std::mutex printerMutex;
    Lines printerSeen;
    std::shared_ptr<emulator::WireTrace> printerTrace = std::make_shared<emulator::WireTrace>(
        [this](const std::string& line) {
            std::lock_guard lock(printerMutex);
            printerSeen.push_back(line);
        },
        false);
};

// Pins one exchange to three exact lines (out, back and end), and both sides must equal the same
// literal.
TEST_F(WireTraceTest, KnownExchange) {
    Exchange(74, "X");
    const Lines expected = {
        "->   74 Получить состояние регистратора  \"X\"  01 25 21 4A 58 05 30 30 3E 3D 03",
        "<-   74 Получить состояние регистратора  \"\"  01 2B 21 4A 04 80 80 80 8D 80 BA 05 30 33 "
        "3E 36 03",
        "==   74 Получить состояние регистратора  конец  rfNumbersProgrammed rfFmFormatted "
        "rfFiscalized rfTaxRatesSet",
    };
    EXPECT_EQ(toolLines, expected);
    EXPECT_EQ(printerLines(), expected);
}

class WireTraceCaseTest : public WireTraceTest, public ::testing::WithParamInterface<WireCase> {};

// Under every fault both sides must still write at least three lines and agree line for line.
TEST_P(WireTraceCaseTest, BothSidesWriteTheSameLines) {
    printer.withFaults(GetParam().fault);
    Exchange(GetParam().command, GetParam().data);
    EXPECT_GE(toolLines.size(), 3u);
    EXPECT_EQ(toolLines, printerLines());
}

INSTANTIATE_TEST_SUITE_P(Faults, WireTraceCaseTest, ::testing::ValuesIn(kWireCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Frame starts without end after the answer: both sides keep the same first 1,000 lines and
// tell the same number left out.
TEST_F(WireTraceTest, BothSidesBoundAnExchangeAlike) {
    // With 1500 trailing bytes of 0x01, the test expects 1002 lines: the 1000 kept, one line
    // giving 502 left out, and one line after it.
    printer.withFaults(
        [](emulator::LineFaults& f) { f.trailingNext = std::vector<std::uint8_t>(1500, 0x01); });
    Exchange(74, "X");
    ASSERT_EQ(toolLines.size(), 1002u);
    EXPECT_EQ(toolLines[1000], "<-  пропущено строк обмена: 502");
    EXPECT_EQ(toolLines, printerLines());
}

// Both sides name a code the catalogue has no name for by its number, each in its own code.
TEST_F(WireTraceTest, CommandsWithoutANameAreNamedByNumberOnBothSides) {
    // Before each command both sides are cleared, the printer's lines under its lock. Command 108
    // is sent "0" and the others are sent nothing.
    for (const int command : {37, 108, 255}) {
        toolLines.clear();
        {
            std::lock_guard lock(printerMutex);
            printerSeen.clear();
        }
        Exchange(command, command == 108 ? "0" : "");
        ASSERT_GE(toolLines.size(), 3u);
        // For command 37 this is "37 команда 37". It must be followed by two spaces on the first
        // line and by "  конец" on the last line.
        const std::string named = std::to_string(command) + " команда " + std::to_string(command);
        EXPECT_NE(toolLines.front().find(named + "  "), std::string::npos) << toolLines.front();
        EXPECT_NE(toolLines.back().find(named + "  конец"), std::string::npos)
            << toolLines.back();
        EXPECT_EQ(toolLines, printerLines());
    }
}

// A 400 ms SYN run must fold into one line at index 1 of four lines. It must start with "<-  SYN
// ×", end in "  16", and carry a count other than 1.
TEST_F(WireTraceTest, SynRunIsOneLineWithItsCount) {
    printer.withFaults([](emulator::LineFaults& f) { f.synFor = std::chrono::milliseconds(400); });
    Exchange(74, "X");
    ASSERT_EQ(toolLines.size(), 4u);
    EXPECT_TRUE(toolLines[1].starts_with("<-  SYN ×")) << toolLines[1];
    EXPECT_TRUE(toolLines[1].ends_with("  16")) << toolLines[1];
    EXPECT_NE(toolLines[1], "<-  SYN ×1  16");
}

}  // namespace
