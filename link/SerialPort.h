#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// The one serial line under the link. TermiosPort on a real device under Linux, Win32Port under
// Windows, and MemoryPort for deterministic tests.
class SerialPort {
  public:
    enum class ReadStatus { Byte, Nothing, Error, Lost };

    virtual ~SerialPort() = default;

    // Reads one byte. Returns Byte with `byte` set, Nothing when no byte came within the read
    // timeout (100 ms unless set otherwise), Error when the line failed (the port's error state
    // is cleared by the call), or Lost when the device is gone (an adapter pulled out, the other
    // end of a terminal hung up).
    virtual ReadStatus readByte(std::uint8_t& byte) = 0;
    // Writes the bytes; failures are not reported (the exchange then ends without an answer).
    virtual void write(const std::uint8_t* bytes, std::size_t count) = 0;
    // Discards everything not yet read and everything not yet sent.
    virtual void purge() = 0;
    // How long readByte waits from now on. A port whose empty reads return at once may ignore it.
    virtual void setReadTimeout(std::chrono::milliseconds) {}
    // Waits until the queued output has been sent.
    virtual void flush() = 0;
    // Closes the line. Returns false when the system refused to close it.
    virtual bool close() = 0;
};
