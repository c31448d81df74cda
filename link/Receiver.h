#pragma once

#include <cstdint>

// Reads one byte from the port (waiting at most 100 ms) and drives the receiver with it.
// Returns 1 when a byte was read, 0 when none was (silence or a line error).
int ReceiveByte();

// Drives the receiver with one byte as if it had just been read.
void ProcessByte(std::uint8_t byte);

// Whether the frame that has just ended is whole (its checksum right, no early 0x03) and carries
// another sequence number than the request in progress: an answer to an earlier request.
bool LateAnswerEnded();

// Forgets the frame that has just ended and goes on waiting for the answer, as before it began.
void ForgetLateAnswer();

// Notes a read that gave no byte; `lineError` tells that the read failed rather than timed out.
void ProcessEmptyRead(bool lineError);
