#pragma once

#include <termios.h>

#include <memory>
#include <string>

#include "SerialPort.h"

// A serial device opened through termios: exclusive, raw 8N1 at the caller's speed, one-byte
// reads that give up after 100 ms. Closing puts back the settings the device had before.
class TermiosPort final : public SerialPort {
  public:
    // Opens an existing device. Returns nullptr and sets errno when it cannot be opened, is not
    // a terminal, is held by another program, or the speed is not one termios knows.
    static std::unique_ptr<TermiosPort> open(const std::string& path, int baud);

    ~TermiosPort() override;
    TermiosPort(const TermiosPort&) = delete;
    TermiosPort& operator=(const TermiosPort&) = delete;

    int descriptor() const { return descriptor_; }

    ReadStatus readByte(std::uint8_t& byte) override;
    void write(const std::uint8_t* bytes, std::size_t count) override;
    void purge() override;
    void setReadTimeout(std::chrono::milliseconds timeout) override { readTimeout_ = timeout; }
    void flush() override;
    bool close() override;

  private:
    TermiosPort(int descriptor, const termios& savedSettings);

    int descriptor_;
    termios savedSettings_;
    std::chrono::milliseconds readTimeout_{100};
};
