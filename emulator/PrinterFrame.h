#pragma once

// The printer's side of the wire: it takes request frames and gives answer frames. Written from
// the frame layout on its own, so that a fault in the tool's link cannot hide behind shared code.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace emulator {

using Bytes = std::vector<std::uint8_t>;
using StatusBytes = std::array<std::uint8_t, 6>;

constexpr std::uint8_t kSyn = 0x16;
constexpr std::uint8_t kNak = 0x15;

struct Request {
    std::uint8_t sequence;  // the SEQ byte as sent (0x20 ..)
    std::uint8_t command;
    std::string data;  // as on the wire, in the line's code page
};

// What the parser made of the bytes up to a frame's end.
struct ParsedFrame {
    bool valid;       // length and checksum agree
    Request request;  // meaningful when valid
    Bytes raw;        // the frame from 0x01 to 0x03
};

// Collects request frames from the bytes the printer receives, one byte at a time.
class RequestParser {
  public:
    // Returns a frame once its 0x03 has arrived. Bytes outside a frame are ignored; an 0x01
    // inside a frame starts it again.
    std::optional<ParsedFrame> feed(std::uint8_t byte);
    // Whether feed() would ignore `byte`: it stands outside any frame.
    bool outsideFrame(std::uint8_t byte) const { return !inFrame_ && byte != 0x01; }

  private:
    Bytes pending_;
    bool inFrame_ = false;
};

// Four checksum characters 0x30 + nibble of the low 16 bits of `sum`, most significant first.
std::array<std::uint8_t, 4> ChecksumCharacters(std::uint32_t sum);

// 01 LEN SEQ CMD DATA 04 S0..S5 05 BCC(4) 03. Status bytes get bit 7 set.
Bytes BuildAnswer(std::uint8_t sequence, std::uint8_t command, const std::string& data,
                  const StatusBytes& status);

// A request frame as the tool would send it, for tests of the printer side.
Bytes BuildRequest(std::uint8_t sequence, std::uint8_t command, const std::string& data);

}  // namespace emulator
