#pragma once

#include <cstddef>
#include <cstdint>

// Longest data field a request frame carries.
constexpr std::size_t kMaxRequestData = 189;
// A frame is the data plus ten bytes of envelope.
constexpr std::size_t kRequestEnvelope = 10;

// SEQ byte for a value of the sequence counter: 0x20 to 0x7E.
std::uint8_t SequenceByte(std::uint8_t sequenceCounter);

// Writes the request frame 01 LEN SEQ CMD DATA 05 BCC(4) 03 for `data` (already translated,
// at most kMaxRequestData bytes) into `frame`, which holds at least `size + kRequestEnvelope`
// bytes. Returns the frame length.
std::size_t BuildRequestFrame(std::uint8_t sequenceCounter, int command, const std::uint8_t* data,
                              std::size_t size, std::uint8_t* frame);

// Writes the low 16 bits of `sum` as four characters 0x30 + nibble, most significant first.
void WriteChecksumDigits(std::uint32_t sum, std::uint8_t* digits);
