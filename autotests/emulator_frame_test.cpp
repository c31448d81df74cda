// The printer's side of the wire on its own: request parsing and answer building.

#include <gtest/gtest.h>

#include "PrinterFrame.h"

namespace {

using emulator::Bytes;

// Bytes are fed one at a time and the last frame the parser completes is kept; the result is
// nullopt if it completes none.
std::optional<emulator::ParsedFrame> Feed(emulator::RequestParser& parser, const Bytes& bytes) {
    std::optional<emulator::ParsedFrame> last;
    for (std::uint8_t b : bytes)
        if (auto frame = parser.feed(b)) last = frame;
    return last;
}

// A request used as a template. The cases change byte 1 (WrongLength) and byte 8 (WrongChecksum).
const Bytes kStatusRequest = {0x01, 0x25, 0x21, 0x4A, 0x58, 0x05, 0x30, 0x30, 0x3E, 0x3D, 0x03};

struct RequestCase {
    const char* name;
    Bytes bytes;
    bool valid;
    std::uint8_t command;
    std::string data;
};

class RequestParserTest : public ::testing::TestWithParam<RequestCase> {};

// Bad frames come back marked invalid rather than dropped, so the valid flag is always checked,
// while command and data are checked only for valid frames.
TEST_P(RequestParserTest, FramesAreCheckedByLengthAndChecksum) {
    emulator::RequestParser parser;
    const auto frame = Feed(parser, GetParam().bytes);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->valid, GetParam().valid);
    if (GetParam().valid) {
        EXPECT_EQ(frame->request.command, GetParam().command);
        EXPECT_EQ(frame->request.data, GetParam().data);
    }
}

Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

Bytes Prefixed(const Bytes& prefix, const Bytes& bytes) {
    Bytes joined = prefix;
    joined.insert(joined.end(), bytes.begin(), bytes.end());
    return joined;
}

// After noise, or a new start byte in the middle of a frame, the parser starts over at the later
// start byte and still reads the whole request.
INSTANTIATE_TEST_SUITE_P(
    Frames, RequestParserTest,
    ::testing::Values(RequestCase{"StatusRequestOfTheExample", kStatusRequest, true, 74, "X"},
                      RequestCase{"EmptyData", emulator::BuildRequest(0x22, 62, ""), true, 62, ""},
                      RequestCase{"Command255", emulator::BuildRequest(0x22, 255, ""), true, 255,
                                  ""},
                      RequestCase{"WrongChecksum", WithByte(kStatusRequest, 8, 0x3F), false, 0, ""},
                      RequestCase{"WrongLength", WithByte(kStatusRequest, 1, 0x26), false, 0, ""},
                      RequestCase{"NoiseBeforeTheFrame",
                                  Prefixed({0x16, 'x', 0x03}, kStatusRequest), true, 74, "X"},
                      RequestCase{"StartAgainMidFrame",
                                  Prefixed({0x01, 0x30, 0x21}, kStatusRequest), true, 74, "X"}),
    [](const auto& info) { return std::string(info.param.name); });

// In the answer the data comes first, then six status bytes, each with bit 7 set (0x02 becomes
// 0x82, 0x3A becomes 0xBA), then four checksum bytes and the end byte.
TEST(AnswerFrameTest, CarriesDataStatusWithBit7AndTheChecksum) {
    const Bytes frame = emulator::BuildAnswer(0x21, 74, "AB", {0x00, 0x02, 0x08, 0x0D, 0x00, 0x3A});
    const Bytes expectedStart = {0x01, 0x2D, 0x21, 0x4A, 'A',  'B',  0x04,
                                 0x80, 0x82, 0x88, 0x8D, 0x80, 0xBA, 0x05};
    // The 5 extra bytes are the four checksum digits and the closing 0x03.
    ASSERT_EQ(frame.size(), expectedStart.size() + 5);
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), frame.begin()));
    unsigned sum = 0;
    // The checksum sums every byte after the leading 0x01, up to and including 0x05. Each of its
    // four nibbles, most significant first, is then sent as 0x30 plus the nibble.
    for (std::size_t i = 1; i < expectedStart.size(); ++i) sum += expectedStart[i];
    EXPECT_EQ(Bytes(frame.end() - 5, frame.end() - 1),
              (Bytes{static_cast<std::uint8_t>(0x30 + (sum >> 12 & 15)),
                     static_cast<std::uint8_t>(0x30 + (sum >> 8 & 15)),
                     static_cast<std::uint8_t>(0x30 + (sum >> 4 & 15)),
                     static_cast<std::uint8_t>(0x30 + (sum & 15))}));
    EXPECT_EQ(frame.back(), 0x03);
}

}  // namespace
