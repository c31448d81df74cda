// The customer display rows as the virtual printer shows them.

#include <gtest/gtest.h>

#include "Commands.h"
#include "EmulatorFixture.h"
#include "Windows1251.h"

namespace {

// There are 52 Latin letters and 68 Cyrillic ones, which is 120 single-byte characters once
// converted; the test asserts that count.
const std::string kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩьЫЪЭЮЯЄЇ"
    "абвгдежзийклмнопрстуфхцчшщьыъэюяєї";

class PassThroughDisplayTest : public EmulatorFixture {
  protected:
    // The fixture is built with its Windows-1251 flag set.
    PassThroughDisplayTest() : EmulatorFixture(/*windows1251=*/true) {}

    // The row is read inside withPrinter and copied out, so the text is taken under whatever
    // access the emulator's wrapper grants.
    std::string Row(int row) {
        std::string text;
        printer.withPrinter([&](emulator::VirtualPrinter& p) { text = p.displayRow(row); });
        return text;
    }
};

TEST_F(PassThroughDisplayTest, EveryWindowOfTheAlphabetReadsBackAsSent) {
    const std::string sequence = Utf8ToWindows1251(kAlphabet);
    ASSERT_EQ(sequence.size(), 120u);
    const std::string twice = sequence + sequence;
    SetPassThrough(1);
    SetQuickTurnaround(true);  // the same bytes, without a 100 ms drain after each of the 240
    // There are 120 windows of 20 bytes, one starting at each offset. The sequence is doubled so
    // that windows starting past offset 100 wrap round to its start.
    for (std::size_t i = 0; i < 120; ++i) {
        std::string window = twice.substr(i, 20);
        const std::string expected = Windows1251ToUtf8(window);
        // With a null callback only the return code and the displayed row are checked.
        ASSERT_EQ(DisplayLowerRow(0, nullptr, 0, window.data()), 0);
        ASSERT_EQ(DisplayUpperRow(0, nullptr, 0, window.data()), 0);
        ASSERT_EQ(Row(1), expected) << "lower row, window " << i;
        ASSERT_EQ(Row(0), expected) << "upper row, window " << i;
    }
}

// With pass-through off, Ґ and Є come back as themselves, drawn as user glyphs. А, З and С come
// back as Latin A, the digit 3 and Latin C, and the row is padded to 20 characters.
TEST_F(EmulatorFixture, ControlSequencesDrawUkrainianLettersAsUserGlyphs) {
    SetPassThrough(0);
    std::string text = Utf8ToWindows1251("ҐАЗ Є ЧАС");
    DisplayUpperRow(0, nullptr, 0, text.data());
    std::string shown;
    printer.withPrinter([&](emulator::VirtualPrinter& p) { shown = p.displayRow(0); });
    EXPECT_EQ(shown, "ҐA3 Є ЧAC           ");
}

}  // namespace
