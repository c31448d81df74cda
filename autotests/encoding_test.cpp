// Windows-1251 <-> UTF-8 by the built-in table, the same on every system the tools run on.

#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>

#include "Windows1251.h"

namespace {

// Checks the built-in Windows-1251 table behind Windows1251ToUtf8 and Utf8ToWindows1251 in two
// ways. First, hand-written samples and broken UTF-8 inputs are run as parameterized cases.
// Second, the results are compared with the system's iconv converter over every byte, every
// non-surrogate character from U+0001 to U+2FFF, and random byte strings. ByIconv makes iconv's
// output comparable by writing one '?' for each sequence it cannot convert and then resuming after
// that sequence.
struct Sample {
    const char* name;
    std::string windows1251;
    std::string utf8;
};

class Windows1251SampleTest : public ::testing::TestWithParam<Sample> {};

// Each sample must convert both ways, so its Windows-1251 side has exactly one UTF-8 form and the
// reverse.
TEST_P(Windows1251SampleTest, ConvertsBothWays) {
    EXPECT_EQ(Windows1251ToUtf8(GetParam().windows1251), GetParam().utf8);
    EXPECT_EQ(Utf8ToWindows1251(GetParam().utf8), GetParam().windows1251);
}

// NoBreakSpace is written as raw UTF-8 bytes because the character would not be visible in a
// literal.
INSTANTIATE_TEST_SUITE_P(
    Characters, Windows1251SampleTest,
    ::testing::Values(Sample{"Ascii", "Z-report 1,2", "Z-report 1,2"},
                      Sample{"RussianFirstAndLast", "\xC0\xDF\xE0\xFF", "АЯая"},
                      Sample{"YoBothCases", "\xA8\xB8", "Ёё"},
                      Sample{"Ukrainian", "\xAA\xBA\xAF\xBF\xB2\xB3\xA5\xB4", "ЄєЇїІіҐґ"},
                      Sample{"Punctuation", "\x85\x96\x97\xAB\xBB\xB9", "…–—«»№"},
                      Sample{"Euro", "\x88", "€"},
                      Sample{"NoBreakSpace", "\xA0", "\xC2\xA0"},
                      Sample{"SerbianFirstOfTable", "\x80\x9F", "Ђџ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Windows1251Table, TheByteWithNoCharacterReadsAsQuestionMark) {
    // The letters around 0x98 show that conversion continues after the byte with no character.
    EXPECT_EQ(Windows1251ToUtf8("a\x98z"), "a?z");
}

struct Broken {
    const char* name;
    std::string utf8;
    std::string windows1251;
};

class BrokenUtf8Test : public ::testing::TestWithParam<Broken> {};

// One "?" for each broken or foreign character; reading goes on after it.
TEST_P(BrokenUtf8Test, BecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToWindows1251(GetParam().utf8), GetParam().windows1251);
}

// In CutAtTheEnd, я converts to 0xFF and the lead byte 0xD1, with nothing after it, becomes one
// '?'.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenUtf8Test,
    ::testing::Values(Broken{"Emoji", "a😀b", "a?b"}, Broken{"Chinese", "中", "?"},
                      Broken{"CutAtTheEnd", "я\xD1", "\xFF?"},
                      Broken{"LoneContinuation", "\x80z", "?z"},
                      Broken{"Overlong", "\xE0\x80\x80z", "?z"},
                      Broken{"Surrogate", "\xED\xA0\x80z", "?z"},
                      Broken{"PastUnicode", "\xF4\x90\x80\x80z", "?z"}),
    [](const auto& info) { return std::string(info.param.name); });

// The system's own converter, for comparison: the table must say what it says.
std::string ByIconv(const char* to, const char* from, const std::string& input, bool fromUtf8) {
    iconv_t handle = iconv_open(to, from);
    std::string output;
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char buffer[64];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // When the 64-byte buffer fills, iconv returns -1 with E2BIG; the bytes written so far are
        // kept and the loop calls it again.
        const std::size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        output += '?';
        const auto lead = static_cast<unsigned char>(*in);
        // The skip length follows the lead byte: for the Overlong input the lead 0xE0 gives 3, so
        // the whole sequence becomes a single '?' before z.
        std::size_t skip = !fromUtf8            ? 1
                           : lead >= 0xF0 && lead < 0xF8 ? 4
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xC0 && lead < 0xE0 ? 2
                                                         : 1;
        // The cap keeps a sequence cut off at the end, like CutAtTheEnd's 0xD1 with only one byte
        // left, from stepping past the input.
        skip = std::min(skip, inLeft);
        in += skip;
        inLeft -= skip;
        // Resets iconv's conversion state before resuming after the skipped bytes.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(handle);
    return output;
}

TEST(Windows1251Table, EveryByteAsTheSystemConverterReadsIt) {
    // All 256 single bytes are checked, byte 0 included.
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        EXPECT_EQ(Windows1251ToUtf8(byte), ByIconv("UTF-8", "WINDOWS-1251", byte, false))
            << "byte " << value;
    }
}

TEST(Windows1251Table, EveryCharacterAsTheSystemConverterWritesIt) {
    std::string all;
    // Each code point is encoded by hand: one byte below 0x80, two below 0x800, otherwise three;
    // for example U+20AC gives E2 82 AC.
    for (char32_t code = 1; code < 0x3000; ++code) {
        // Surrogate code points have no valid UTF-8 form, and the Surrogate case already covers
        // them.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        if (code < 0x80) {
            all += static_cast<char>(code);
        } else if (code < 0x800) {
            all += static_cast<char>(0xC0 | code >> 6);
            all += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            all += static_cast<char>(0xE0 | code >> 12);
            all += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            all += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    // Everything is converted in one call, so a character that consumed too many or too few bytes
    // would also shift every later one.
    EXPECT_EQ(Utf8ToWindows1251(all), ByIconv("WINDOWS-1251", "UTF-8", all, true));
}

TEST(Windows1251Table, RandomBytesAsUtf8AsTheSystemConverterReadsThem) {
    // The fixed seed makes every run check the same 2000 strings.
    std::mt19937 random(1251);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(1 + random() % 12, '\0');
        // Half the bytes are drawn from 0x80–0xFF, where UTF-8 lead and continuation bytes lie, so
        // broken and multi-byte sequences are frequent.
        for (char& byte : bytes) byte = static_cast<char>(random() % 2 ? 0x80 + random() % 0x80
                                                                        : random() % 0x100);
        EXPECT_EQ(Utf8ToWindows1251(bytes), ByIconv("WINDOWS-1251", "UTF-8", bytes, true));
    }
}

}  // namespace
