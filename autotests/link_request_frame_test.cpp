// Request frames on the wire, byte for byte, over the in-memory line.

#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "RequestFrame.h"
#include "Windows1251.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The data field of the one frame written.
Bytes SentDataField(const Bytes& frame) {
    // Drops the first four and the last six bytes; for a frame of ten bytes with empty data this
    // leaves nothing.
    return Bytes(frame.begin() + 4, frame.end() - 6);
}

class RequestFrameTest : public LinkFixture {};

TEST_F(RequestFrameTest, FirstStatusRequestIsTheElevenBytesOfTheExample) {
    ASSERT_EQ(Send(74, "X"), 0);
    EXPECT_EQ(Written(), (Bytes{0x01, 0x25, 0x21, 0x4A, 0x58, 0x05, 0x30, 0x30, 0x3E, 0x3D, 0x03}));
    // Written() gathers every byte written, and writes records the size of each write: here a
    // single write of 11 bytes.
    EXPECT_EQ(line->writes, (std::vector<std::size_t>{11}));
}

// The length byte is 0x24 here and 189 + 4 + 0x20 in the 189-byte test, so it is data length +
// 0x24. Checksum: 0x24 + 0x21 + 62 + 0x05 = 136 = 0x0088, written as the digits "0088".
TEST_F(RequestFrameTest, EmptyDataGivesATenByteFrame) {
    Send(62);
    const Bytes frame = Written();
    ASSERT_EQ(frame.size(), 10u);
    EXPECT_EQ(frame[1], 0x24);
    const unsigned sum = 0x24 + 0x21 + 62 + 0x05;
    EXPECT_EQ(Bytes(frame.begin() + 5, frame.begin() + 9),
              (Bytes{static_cast<std::uint8_t>(0x30 + (sum >> 12 & 15)),
                     static_cast<std::uint8_t>(0x30 + (sum >> 8 & 15)),
                     static_cast<std::uint8_t>(0x30 + (sum >> 4 & 15)),
                     static_cast<std::uint8_t>(0x30 + (sum & 15))}));
}

TEST_F(RequestFrameTest, ChecksumNibblesAboveNineAreColonToQuestionMark) {
    std::uint8_t digits[4];
    // Nibbles go most significant first, each added to 0x30: for 0xFEDA, F, E, D and A give '?',
    // '>', '=' and ':'.
    WriteChecksumDigits(0xFEDA, digits);
    EXPECT_EQ(Bytes(digits, digits + 4), (Bytes{'?', '>', '=', ':'}));
    WriteChecksumDigits(0x1BC9, digits);
    EXPECT_EQ(Bytes(digits, digits + 4), (Bytes{'1', ';', '<', '9'}));
}

TEST_F(RequestFrameTest, Command255GoesOutAsFF) {
    Send(255);
    // The command byte sits at index 3 and goes out unchanged, even at 255.
    EXPECT_EQ(Written()[3], 0xFF);
}

struct TranslationCase {
    const char* name;
    std::uint8_t passThrough;
    Bytes expected;
};

class RequestTranslationTest : public LinkFixture,
                               public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(RequestTranslationTest, KulebyakaGoesOutInTheLinesCodePage) {
    // With 0 the data passes through the send table; with 1 it goes out as given. Either way the
    // record's SentData keeps the caller's bytes.
    SetPassThrough(GetParam().passThrough);
    const std::string kulebyaka = Utf8ToWindows1251("Кулебяка");
    Send(107, kulebyaka);
    EXPECT_EQ(SentDataField(Written()), GetParam().expected);
    // The record keeps what the caller gave, untranslated.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(std::string(delivered[0].SentData), kulebyaka);
}

INSTANTIATE_TEST_SUITE_P(
    PassThrough, RequestTranslationTest,
    ::testing::Values(
        TranslationCase{"Translated", 0, {0x8A, 0xB3, 0xAB, 0xA5, 0xA1, 0xBF, 0xAA, 0xA0}},
        TranslationCase{"AsGiven", 1, {0xCA, 0xF3, 0xEB, 0xE5, 0xE1, 0xFF, 0xEA, 0xE0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestFrameTest, UkrainianLettersAndYoFollowTheSendTable) {
    SetPassThrough(0);
    Send(54, "\xAA\xBA\xAF\xBF\xB2\xB3\xA8\xB8");  // Є є Ї ї І і Ё ё
    EXPECT_EQ(SentDataField(Written()), (Bytes{0xC0, 0xC1, 0xC2, 0xC3, 0x49, 0x69, 0x85, 0xA5}));
}

// The sequence byte at index 2 follows 0x20 + counter % 95 for an 8-bit counter: 1 gives 0x21, 94
// gives 0x7E, 95 gives 0x20, 255 gives 0x20 + 65 = 0x61, and after 255 the counter wraps to 0,
// which gives 0x20.
TEST_F(RequestFrameTest, SequenceStartsAt21AndThe95thExchangeUses20) {
    std::vector<std::uint8_t> sequences;
    for (int i = 0; i < 256; ++i) {
        line->written.clear();
        Send(74, "W");
        sequences.push_back(Written()[2]);
    }
    EXPECT_EQ(sequences[0], 0x21);
    EXPECT_EQ(sequences[93], 0x7E);
    EXPECT_EQ(sequences[94], 0x20);
    EXPECT_EQ(sequences[254], 0x61);  // counter 255
    EXPECT_EQ(sequences[255], 0x20);  // counter wrapped to 0
}

// One flush and one purge per request, then the frame goes out in a single write.
TEST_F(RequestFrameTest, EachRequestFlushesAndPurgesBeforeItsOneWrite) {
    Send(74, "X");
    EXPECT_EQ(line->flushes, 1);
    EXPECT_EQ(line->purges, 1);
    EXPECT_EQ(line->writes.size(), 1u);
}

TEST_F(RequestFrameTest, DataOf189BytesIsSentAnd190IsRefusedWithNothingChanged) {
    // 189 data bytes plus the ten frame bytes make 199.
    ASSERT_EQ(Send(42, std::string(189, 'a')), 0);
    EXPECT_EQ(Written().size(), 199u);
    EXPECT_EQ(Written()[1], static_cast<std::uint8_t>(189 + 4 + 0x20));
    line->written.clear();
    const std::uint8_t counter = Link().sequenceCounter;
    delivered.clear();
    // The refused request writes nothing and keeps both the counter and the previous sentData, yet
    // its callback still gets an rfRefused record that carries the 190 bytes.
    EXPECT_EQ(Send(42, std::string(190, 'a')), -1);
    EXPECT_TRUE(Written().empty());
    ASSERT_EQ(delivered.size(), 1u) << "the refusal still reaches the callback";
    EXPECT_EQ(delivered[0].Flags, static_cast<std::uint32_t>(rfRefused));
    EXPECT_EQ(std::string(delivered[0].SentData), std::string(190, 'a'));
    EXPECT_STREQ(RefusalReason(), "данные длиннее 189 байт (190)");
    EXPECT_EQ(Link().sequenceCounter, counter);
    EXPECT_EQ(std::string(Link().sentData), std::string(189, 'a'));
}

}  // namespace
