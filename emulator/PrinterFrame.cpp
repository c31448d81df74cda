/*
 * Frames the printer's protocol. RequestParser gathers bytes from 0x01 to 0x03, and Check tests
 * the length byte, the 0x05 position and the checksum before it yields a Request. BuildAnswer and
 * BuildRequest apply the same rules in reverse: LEN counts from itself through 0x05 plus 0x20, and
 * the checksum sums the bytes from LEN through 0x05.
 */
#include "PrinterFrame.h"

namespace emulator {

namespace {

std::uint32_t SumOf(const Bytes& bytes, std::size_t from, std::size_t to) {
    std::uint32_t sum = 0;
    // Only the low 16 bits of this sum reach the checksum characters.
    for (std::size_t i = from; i < to; ++i) sum += bytes[i];
    return sum;
}

void AppendChecksum(Bytes& frame, std::uint32_t sum) {
    for (std::uint8_t c : ChecksumCharacters(sum)) frame.push_back(c);
}

// A request is 01 LEN SEQ CMD DATA 05 BCC(4) 03 with LEN = data + 4 + 0x20.
std::optional<Request> Check(const Bytes& frame) {
    // Ten bytes is a frame with no data: 01 LEN SEQ CMD 05, four checksum bytes and 03.
    if (frame.size() < 10) return std::nullopt;
    const std::size_t dataSize = frame.size() - 10;
    // For data "AB" the frame is 12 bytes, dataSize is 2 and LEN must be 0x26.
    if (frame[1] != static_cast<std::uint8_t>(dataSize + 4 + 0x20)) return std::nullopt;
    if (frame[4 + dataSize] != 0x05) return std::nullopt;
    const auto expected = ChecksumCharacters(SumOf(frame, 1, 5 + dataSize));
    for (std::size_t i = 0; i < 4; ++i)
        if (frame[5 + dataSize + i] != expected[i]) return std::nullopt;
    return Request{frame[2], frame[3],
                   std::string(frame.begin() + 4, frame.begin() + 4 + dataSize)};
}

}  // namespace

std::array<std::uint8_t, 4> ChecksumCharacters(std::uint32_t sum) {
    std::array<std::uint8_t, 4> digits{};
    for (int i = 0; i < 4; ++i)
        digits[i] = static_cast<std::uint8_t>(0x30 + ((sum >> (12 - 4 * i)) & 0x0F));
    return digits;
}

std::optional<ParsedFrame> RequestParser::feed(std::uint8_t byte) {
    if (byte == 0x01) {
        // A new 0x01 discards anything pending, so a frame cut off by noise does not swallow the
        // next one.
        pending_.assign(1, byte);
        inFrame_ = true;
        return std::nullopt;
    }
    if (!inFrame_) return std::nullopt;
    pending_.push_back(byte);
    if (byte != 0x03) {
        // Once a frame is dropped, every byte up to the next 0x01 is ignored, its 0x03 included.
        if (pending_.size() > 300) inFrame_ = false;  // no frame is this long: drop it
        return std::nullopt;
    }
    inFrame_ = false;
    // A frame that fails Check is still returned, with valid false and its raw bytes.
    ParsedFrame parsed{false, {}, pending_};
    if (std::optional<Request> request = Check(pending_)) {
        parsed.valid = true;
        parsed.request = *request;
    }
    return parsed;
}

Bytes BuildAnswer(std::uint8_t sequence, std::uint8_t command, const std::string& data,
                  const StatusBytes& status) {
    // Here LEN counts LEN, SEQ, CMD, the data, 04, six status bytes and 05: data + 11, plus 0x20.
    Bytes frame{0x01, static_cast<std::uint8_t>(data.size() + 11 + 0x20), sequence, command};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(0x04);
    for (std::uint8_t s : status) frame.push_back(static_cast<std::uint8_t>(s | 0x80));
    frame.push_back(0x05);
    // The sum covers LEN through the 0x05 just appended.
    AppendChecksum(frame, SumOf(frame, 1, frame.size()));
    frame.push_back(0x03);
    return frame;
}

Bytes BuildRequest(std::uint8_t sequence, std::uint8_t command, const std::string& data) {
    Bytes frame{0x01, static_cast<std::uint8_t>(data.size() + 4 + 0x20), sequence, command};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(0x05);
    AppendChecksum(frame, SumOf(frame, 1, frame.size()));
    frame.push_back(0x03);
    return frame;
}

}  // namespace emulator
