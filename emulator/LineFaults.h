#pragma once

// The ways a line or a printer misbehaves, on demand.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace emulator {

enum class Garble {
    None,
    DropBytes,   // two bytes of the answer never arrive
    StrayStart,  // an extra 0x01 in the middle of the answer
    EarlyEnd,    // an 0x03 inside the answer data
};

struct LineFaults {
    int nakNext = 0;                         // answer the next N requests with NAK
    int silentNext = 0;                      // say nothing to the next N requests
    std::optional<std::uint8_t> nakCommand;  // NAK every request with this command code
    int badChecksumNext = 0;                 // corrupt the checksum of the next N answers
    Garble garbleNext = Garble::None;
    std::vector<std::uint8_t> trailingNext;    // bytes sent after the next answer
    std::chrono::milliseconds synFor{0};       // SYN for this long before the next answer
    bool synForever = false;                   // SYN and never answer, until cleared
    std::optional<std::uint8_t> sequenceNext;  // answer the next request with this SEQ
    std::optional<std::uint8_t> commandNext;   // ... and this CMD
    std::chrono::milliseconds slowBy{0};       // added to every answer
    // Every answer once more this much later: a late copy, as a USB adapter may deliver one.
    std::optional<std::chrono::milliseconds> copyAfter;
};

}  // namespace emulator
