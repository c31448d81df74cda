#pragma once

#include <cstdint>

// Reads one byte from the port (waiting at most 100 ms) and drives the receiver with it.
// Returns 1 when a byte was read, 0 when none was (silence or a line error).
int ReceiveByte();

// Drives the receiver with one byte as if it had just been read.
void ProcessByte(std::uint8_t byte);

// Notes a read that gave no byte; `lineError` tells that the read failed rather than timed out.
void ProcessEmptyRead(bool lineError);
