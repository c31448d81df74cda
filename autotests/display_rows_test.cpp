// The customer display rows: plain row commands with pass-through, control sequences otherwise.

#include <gtest/gtest.h>

#include <cstring>

#include "CodePage.h"
#include "Commands.h"
#include "LinkFixture.h"
#include "Windows1251.h"

namespace {

// These are the expected control sequences, compared byte for byte before translation. kGlyph20
// appears where the text holds Ґ or ґ, and kGlyph21 where it holds Є or є.
const std::string kGlyph20 = "\x10\x5B\x26\x20\x10\x4B\xD0\x84\x21\x10\x40";
const std::string kGlyph21 = "\x10\x5B\x26\x21\x74\x61\xC8\x45\xC0";
const std::string kUpperPosition = "\x10\x5B\x48\x10\x40\x10\x58";
const std::string kLowerPosition = "\x10\x5B\x48\x10\x54\x10\x58";
const std::string kOn = "\x10\x5B\x25\x10\x41";
const std::string kOff = "\x10\x5B\x25\x10\x40";

// What the link puts on the wire for `data` with translation on.
std::string OnTheWire(const std::string& data) {
    std::string wire;
    for (unsigned char c : data) wire += static_cast<char>(SendTable()[c]);
    return wire;
}

class DisplayRowsTest : public LinkFixture {
  protected:
    void AnswerAll() {
        // Four answers are queued, enough for the longest row case: two glyph definitions, the
        // position sequence and the text.
        for (int i = 0; i < 4; ++i) line->reply(Answer("", {}, 100));
    }
};

// The cut is made in place, with a terminator at index 20, so the caller's buffer itself changes.
TEST_F(DisplayRowsTest, TextIsCutTo20InTheCallersBuffer) {
    SetPassThrough(1);
    AnswerAll();
    char text[] = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters
    EXPECT_EQ(DisplayUpperRow(0, Record, 0, text), 0);
    EXPECT_STREQ(text, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Sent(), (std::vector<Exchange>{{47, "ABCDEFGHIJKLMNOPQRST"}}));
}

// In pass-through mode the lower row goes out as command 35 (the upper row as 47) with the
// Windows-1251 bytes untouched, all in one exchange.
TEST_F(DisplayRowsTest, PassThroughSendsCyrillicUnchangedInOneExchange) {
    SetPassThrough(1);
    AnswerAll();
    std::string text = Utf8ToWindows1251("Привет, Київ");
    EXPECT_EQ(DisplayLowerRow(0, Record, 0, text.data()), 0);
    EXPECT_EQ(Sent(), (std::vector<Exchange>{{35, text.c_str()}}));
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(DisplayRowsTest, PassThroughReturnsTheLinksRefusal) {
    SetPassThrough(1);
    Link() = LinkState{};
    // Pass-through is set again after the reset so that the refusal comes from the pass-through
    // path.
    SetPassThrough(1);
    char text[] = "A";
    EXPECT_EQ(DisplayLowerRow(0, Record, 0, text), -1);
}

// With pass-through off the first sequence sent is refused. The row stops there and delivers one
// record, carrying command 100.
TEST_F(DisplayRowsTest, ARefusedSequenceReachesTheCallbackAndEndsTheRow) {
    Link() = LinkState{};  // never opened: every exchange is refused
    SetPassThrough(0);
    std::string text = Utf8ToWindows1251("Ґанок");
    EXPECT_EQ(DisplayUpperRow(0, Record, 0, text.data()), -1);
    ASSERT_EQ(delivered.size(), 1u) << "one refusal, not one per sequence, and not none";
    EXPECT_EQ(delivered[0].Flags, static_cast<std::uint32_t>(rfRefused));
    EXPECT_EQ(delivered[0].Cmd, 100);
}

struct RowCase {
    const char* name;
    bool upper;
    std::string utf8Text;
    // The data before SendTable; the test passes it through OnTheWire before comparing.
    std::vector<Exchange> untranslated;  // as the call formats them, before the send table
};

class ControlSequenceTest : public DisplayRowsTest,
                            public ::testing::WithParamInterface<RowCase> {};

TEST_P(ControlSequenceTest, RowGoesOutAsCommand100Sequences) {
    SetPassThrough(0);
    AnswerAll();
    std::string text = Utf8ToWindows1251(GetParam().utf8Text);
    // The trailing NUL ends the text that the call reads through `data()`.
    text.push_back(0);
    const int returned = GetParam().upper ? DisplayUpperRow(0, Record, 0, text.data())
                                          : DisplayLowerRow(0, Record, 0, text.data());
    EXPECT_EQ(returned, 0);
    std::vector<Exchange> expected;
    for (const Exchange& e : GetParam().untranslated)
        expected.push_back({e.command, OnTheWire(e.data)});
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(delivered.size(), expected.size());
}

// Glyph definitions come before the position sequence. The visible text then goes in one more
// exchange, and an empty text sends only the position. Letters that have no user glyph go through
// the glyph table, as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, ControlSequenceTest,
    ::testing::Values(
        RowCase{"LatinTextTwoExchanges", true, "Hello!", {{100, kUpperPosition}, {100, "Hello!"}}},
        RowCase{"EmptyTextOnlyPositions", false, "", {{100, kLowerPosition}}},
        RowCase{"GheFollowedByBlank",
                true,
                "Ґ ",
                {{100, kGlyph20}, {100, kUpperPosition}, {100, kOn + " " + kOff + " "}}},
        RowCase{"EndingInYe",
                false,
                "аЄ",
                {{100, kGlyph21}, {100, kLowerPosition}, {100, "\x41" + kOn + "!" + kOff}}},
        RowCase{"BothUserGlyphsStayInTheSetUntilABlank",
                true,
                "ґєЖ є",
                {{100, kGlyph20},
                 {100, kGlyph21},
                 {100, kUpperPosition},
                 {100, kOn + " !\xB3" + kOff + " " + kOn + "!" + kOff}}},
        RowCase{"CyrillicThroughTheGlyphTable",
                false,
                "Щука „Ї” ЁІі",
                {{100, kLowerPosition}, {100, "\xC3\xBC\x4B\x41 \x22\xD8\x22 \x20\x49\x69"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes 1 to 255, 25 of each, are sent in both modes. The return code is not checked; only that
// the row is cut to 20 bytes every time.
TEST_F(DisplayRowsTest, AnyByteIsSafeInEitherMode) {
    for (std::uint8_t passThrough : {0, 1}) {
        for (int value = 1; value < 256; ++value) {
            SetPassThrough(passThrough);
            // The string holds no zero byte, so `strlen` stops only at the terminator the call
            // writes, or at std::string's own one after 25 bytes.
            std::string text(25, static_cast<char>(value));
            DisplayUpperRow(0, Record, 0, text.data());
            EXPECT_EQ(std::strlen(text.c_str()), 20u);
        }
    }
}

}  // namespace
