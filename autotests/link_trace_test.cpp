// The exchange trace: what each kind of reply looks like, line by line.

#include <gtest/gtest.h>

#include <regex>

#include "ExchangeTrace.h"
#include "LinkFixture.h"
#include "Windows1251.h"

namespace {

using Lines = std::vector<std::string>;

// Takes the left vector by value, extends it and returns it, so replies can be written as SYN
// bytes followed by an answer.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a,
                                    const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const emulator::StatusBytes kReady = {0x00, 0x00, 0x00, 0x00, 0x00, 0x3A};
// The three trace lines of a plain exchange with data "X": the request as sent, the answer, and
// the end line listing the result flags.
const char* const kRequest =
    "->   74 Получить состояние регистратора  \"X\"  01 25 21 4A 58 05 30 30 3E 3D 03";
const char* const kAnswerLine =
    "<-   74 Получить состояние регистратора  \"\"  01 2B 21 4A 04 80 80 80 80 80 BA 05 30 33 "
    "3D 39 03";
const char* const kReadyEnd =
    "==   74 Получить состояние регистратора  конец  rfNumbersProgrammed rfFmFormatted "
    "rfFiscalized rfTaxRatesSet";

// One reply the emulated line gives, and every line the trace must write for it, in order.
struct TraceCase {
    const char* name;
    std::vector<std::uint8_t> reply;
    Lines expected;
};

// A ready answer with no data, carrying the sequence byte 0x21 and command 0x4A (74), so it
// answers the request the tests send.
std::vector<std::uint8_t> Ready() {
    return emulator::BuildAnswer(0x21, 0x4A, "", kReady);
}

// SYN runs fold into one "×n" line; a lone NAK ends as rfNak; silence writes no reply line and
// ends as rfTimeout; bytes after the answer are traced before the end line; a frame cut by a new
// start is traced on its own, its fourth byte 0x21 read as command 33; a frame cut before its
// command shows "?".
const TraceCase kCases[] = {
    {"Answer", Ready(), {kRequest, kAnswerLine, kReadyEnd}},
    {"SynRunOnOneLine",
     std::vector<std::uint8_t>{0x16, 0x16, 0x16} + Ready(),
     {kRequest, "<-  SYN ×3  16", kAnswerLine, kReadyEnd}},
    {"Nak",
     {0x15},
     {kRequest, "<-  NAK  15", "==   74 Получить состояние регистратора  конец  rfNak"}},
    {"Silence", {}, {kRequest, "==   74 Получить состояние регистратора  конец  rfTimeout"}},
    {"BytesAfterTheAnswer",
     Ready() + std::vector<std::uint8_t>{0x0D, 0x0A, 0x16},
     {kRequest, kAnswerLine, "<-  вне кадра  0D 0A", "<-  SYN ×1  16", kReadyEnd}},
    {"FrameCutByANewStart",
     std::vector<std::uint8_t>{0x01, 0x2B, 0x21, 0x21} + Ready(),
     {kRequest, "<-   33 Очистка дисплея  \"\"  01 2B 21 21", kAnswerLine, kReadyEnd}},
    {"CutBeforeItsCommand",
     std::vector<std::uint8_t>{0x01, 0x2B, 0x15},
     {kRequest, "<-    ? кадр оборван  \"\"  01 2B", "<-  NAK  15",
      "==   74 Получить состояние регистратора  конец  rfNak"}},
};

// Each test attaches a trace that appends to `lines`; the false argument turns time prefixes off.
class TraceTest : public LinkFixture, public ::testing::WithParamInterface<TraceCase> {
  protected:
    void SetUp() override {
        LinkFixture::SetUp();
        SetExchangeObserver(&trace);
    }

    Lines lines;
    ExchangeTrace trace{[this](const std::string& line) { lines.push_back(line); }, false};
};

TEST_P(TraceTest, OneLinePerEvent) {
    // `line` comes from LinkFixture: it queues the bytes the emulated printer sends back, and Send
    // then makes one exchange.
    line->reply(GetParam().reply);
    Send(74, "X");
    EXPECT_EQ(lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Replies, TraceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TraceTest, DataReadBackThroughThePrintersCodePage) {
    SetPassThrough(0);
    // "Кулебяка" and "Їжак" in the printer's code page.
    line->reply(emulator::BuildAnswer(0x21, 107,
                                      "\x8A\xB3\xAB\xA5\xA1\xBF\xAA\xA0,\xC2\xA6\xA0\xAA", kReady));
    // The request data ends in byte 0x01; the expected trace shows the text readably while its hex
    // column carries the bytes that went out, which differ from those passed in.
    Send(107, "\xCA\xF3\xEB\xE5\xE1\xFF\xEA\xE0\x01");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"Кулебяка.\"  01 2D 21 6B 8A B3 AB A5 A1 BF AA A0 01 05"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("\"Кулебяка,Їжак\""), std::string::npos) << lines[1];
}

// With true, every line begins with a time of day to the millisecond, and the end line also
// carries the exchange's duration in milliseconds to one decimal.
TEST_F(TraceTest, TimesOfDayAndTheDuration) {
    ExchangeTrace timed([this](const std::string& line) { lines.push_back(line); }, true);
    SetExchangeObserver(&timed);
    // One SYN before the answer gives four lines: request, SYN, answer and end.
    line->reply(std::vector<std::uint8_t>{0x16} + Ready());
    Send(74, "X");
    ASSERT_EQ(lines.size(), 4u);
    const std::regex time(R"(^\d\d:\d\d:\d\d\.\d{3}  (->|<-|==)  .*)");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, time)) << line;
    EXPECT_TRUE(std::regex_search(lines[3], std::regex(R"(rfTaxRatesSet  \d+\.\d мс$)")))
        << lines[3];
}

// A line that keeps sending frame starts: the exchange keeps its first 1,000 lines, then says
// how many more it had, then closes as usual.
TEST_F(TraceTest, AnExchangeKeepsABoundedNumberOfLines) {
    // 1,500 frame starts after the answer: the request, the answer and 998 cut-frame lines fill
    // the first 1,000, the count line reports 1,500 − 998 = 502 skipped, and the end line is kept
    // anyway, 1,002 lines in all.
    line->reply(Ready() + std::vector<std::uint8_t>(1500, 0x01));
    Send(74, "X");
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(lines[0], kRequest);
    EXPECT_EQ(lines[1], kAnswerLine);
    EXPECT_EQ(lines[999], "<-    ? кадр оборван  \"\"  01");
    EXPECT_EQ(lines[1000], "<-  пропущено строк обмена: 502");
    EXPECT_EQ(lines[1001], kReadyEnd);

    lines.clear();  // the next exchange starts its count afresh
    line->reply(Ready());
    Send(74, "X");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], kAnswerLine);
    EXPECT_EQ(lines[2], kReadyEnd);
}

// Codes the catalogue has no name for are named by their number, not as an error.
TEST_F(TraceTest, CommandsWithoutANameAreNamedByNumber) {
    // 37, 108 and 255 each give three lines naming the command as "<number> команда <number>",
    // while CommandName still returns the catalogue's fallback text, converted from Windows-1251
    // to compare.
    for (const int command : {37, 108, 255}) {
        lines.clear();
        line->reply(emulator::BuildAnswer(0x21, static_cast<std::uint8_t>(command), "", kReady));
        Send(command);
        ASSERT_EQ(lines.size(), 3u);
        const std::string named = std::to_string(command) + " команда " + std::to_string(command);
        for (const std::string& line : lines)
            EXPECT_NE(line.find(named + "  "), std::string::npos) << line;
        EXPECT_EQ(Windows1251ToUtf8(CommandName(command)), "Неверная команда");
    }
}

// With the observer cleared, exchanges still run, but nothing is written.
TEST_F(TraceTest, DetachedTraceSeesNothing) {
    SetExchangeObserver(nullptr);
    line->reply(Ready());
    Send(74, "X");
    EXPECT_TRUE(lines.empty());
}

}  // namespace
