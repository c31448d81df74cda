/*
 * Assembles outgoing request frames: fixed header bytes, the data, then a checksum over the bytes
 * from LEN through 0x05, written as four nibble characters and closed by 0x03.
 */
#include "RequestFrame.h"

#include <cstring>

std::uint8_t SequenceByte(std::uint8_t sequenceCounter) {
    return static_cast<std::uint8_t>(sequenceCounter % 95 + 0x20);
}

void WriteChecksumDigits(std::uint32_t sum, std::uint8_t* digits) {
    for (int i = 0; i < 4; ++i)
        digits[i] = static_cast<std::uint8_t>(0x30 + ((sum >> (12 - 4 * i)) & 0x0F));
}

std::size_t BuildRequestFrame(std::uint8_t sequenceCounter, int command, const std::uint8_t* data,
                              std::size_t size, std::uint8_t* frame) {
    frame[0] = 0x01;
    // LEN counts itself, SEQ, CMD, the data and the 0x05, plus 0x20; two data bytes give 6 + 0x20
    // = 0x26.
    frame[1] = static_cast<std::uint8_t>(size + 4 + 0x20);
    frame[2] = SequenceByte(sequenceCounter);
    frame[3] = static_cast<std::uint8_t>(command & 0xFF);
    if (size > 0) std::memcpy(frame + 4, data, size);
    frame[4 + size] = 0x05;
    std::uint32_t sum = 0;
    // The leading 0x01 stays out of the sum.
    for (std::size_t i = 1; i <= 4 + size; ++i) sum += frame[i];
    WriteChecksumDigits(sum, frame + 5 + size);
    frame[9 + size] = 0x03;
    return size + kRequestEnvelope;
}
