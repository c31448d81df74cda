#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "SerialPort.h"

// A COM port opened through the Win32 communications calls: exclusive, 8N1 at the caller's
// speed, one-byte reads that give up after 100 ms. Closing puts back the line settings the port
// had before.
class Win32Port final : public SerialPort {
  public:
    // Opens an existing device ("\\.\COM12"). Returns nullptr and leaves GetLastError() set when
    // it cannot be opened, is held by another program, is not a serial device or the speed is
    // not one the printer knows.
    static std::unique_ptr<Win32Port> open(const std::string& device, int baud);

    ~Win32Port() override;
    Win32Port(const Win32Port&) = delete;
    Win32Port& operator=(const Win32Port&) = delete;

    HANDLE handle() const { return handle_; }

    ReadStatus readByte(std::uint8_t& byte) override;
    void write(const std::uint8_t* bytes, std::size_t count) override;
    void purge() override;
    void setReadTimeout(std::chrono::milliseconds timeout) override { readTimeout_ = timeout; }
    void flush() override;
    bool close() override;

  private:
    Win32Port(HANDLE handle, const DCB& savedSettings);
    bool applyReadTimeout(std::chrono::milliseconds timeout);

    HANDLE handle_;
    DCB savedSettings_;
    std::chrono::milliseconds readTimeout_{100};
    std::chrono::milliseconds appliedTimeout_{-1};  // what the driver was last told
};
