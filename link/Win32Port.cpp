#include "Win32Port.h"

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "SystemPort.h"
#include "WideText.h"

namespace {

constexpr DWORD kQueueBytes = 1024;
// Writes give up after a second, as the Linux port does: a line whose hardware flow control
// holds the output (a printer switched off with RTS/CTS on) must not hang the tool.
constexpr DWORD kWriteTimeoutMs = 1000;

bool OfferedSpeed(int baud) {
    for (const int speed : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400})
        if (baud == speed) return true;
    return false;
}

// Raw bytes at `baud`, 8 data bits, no parity, one stop bit; hardware flow control and the
// modem lines as the port had them. Binary mode, no XON/XOFF, no error or NUL replacement:
// every byte of a frame passes unchanged. fAbortOnError off, or the first framing error would
// fail every later read until the error is cleared.
DCB RawSettings(DCB settings, int baud) {
    settings.BaudRate = static_cast<DWORD>(baud);
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    settings.fBinary = TRUE;
    settings.fParity = FALSE;
    settings.fOutX = FALSE;
    settings.fInX = FALSE;
    settings.fErrorChar = FALSE;
    settings.fNull = FALSE;
    settings.fAbortOnError = FALSE;
    return settings;
}

// The timeouts for one-byte reads that wait at most `timeout`. All zeros would mean "wait for
// ever", so a zero timeout is asked for as MAXDWORD interval: return at once with what is there.
COMMTIMEOUTS TimeoutsFor(std::chrono::milliseconds timeout) {
    COMMTIMEOUTS timeouts{};
    if (timeout.count() <= 0)
        timeouts.ReadIntervalTimeout = MAXDWORD;
    else
        timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(timeout.count());
    timeouts.WriteTotalTimeoutConstant = kWriteTimeoutMs;
    return timeouts;
}

// The errno value the rest of the tool words its reasons by.
int ErrnoFor(DWORD systemError) {
    switch (systemError) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:  // also what Windows answers for a port another program holds
            return EACCES;
        case ERROR_SHARING_VIOLATION:
            return EBUSY;
        case ERROR_GEN_FAILURE:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_NOT_READY:
        case ERROR_DEV_NOT_EXIST:
            return ENODEV;
        case ERROR_INVALID_FUNCTION:  // opened, but no communications device behind the name
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_HANDLE:
            return ENOTTY;
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        default:
            return EIO;
    }
}

void CloseKeepingError(HANDLE handle) {
    const DWORD saved = GetLastError();
    CloseHandle(handle);
    SetLastError(saved);
}

}  // namespace

std::unique_ptr<Win32Port> Win32Port::open(const std::string& device, int baud) {
    if (!OfferedSpeed(baud)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // No sharing: Windows itself keeps every other program off the port while it is open.
    const HANDLE handle = CreateFileW(WideFromUtf8(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    DCB saved{};
    saved.DCBlength = sizeof saved;
    // A disk file or a console opens as well; only a communications device has line settings.
    if (GetFileType(handle) != FILE_TYPE_CHAR || !GetCommState(handle, &saved)) {
        if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_INVALID_FUNCTION);
        CloseKeepingError(handle);
        return nullptr;
    }
    SetupComm(handle, kQueueBytes, kQueueBytes);  // advisory: drivers may keep their own sizes
    DCB raw = RawSettings(saved, baud);
    if (!SetCommState(handle, &raw)) {
        CloseKeepingError(handle);
        return nullptr;
    }
    std::unique_ptr<Win32Port> port(new Win32Port(handle, saved));
    if (!port->applyReadTimeout(port->readTimeout_)) {
        const DWORD error = GetLastError();
        port.reset();
        SetLastError(error);
        return nullptr;
    }
    port->purge();
    return port;
}

Win32Port::Win32Port(HANDLE handle, const DCB& savedSettings)
    : handle_(handle), savedSettings_(savedSettings) {}

Win32Port::~Win32Port() {
    close();
}

bool Win32Port::applyReadTimeout(std::chrono::milliseconds timeout) {
    if (timeout == appliedTimeout_) return true;
    COMMTIMEOUTS timeouts = TimeoutsFor(timeout);
    if (!SetCommTimeouts(handle_, &timeouts)) return false;
    appliedTimeout_ = timeout;
    return true;
}

// The link counts its silence in empty reads, so an empty read must have waited the whole
// timeout. Some drivers come back early with nothing; the read is then repeated for the time
// that is left, so fifty empty reads stay five seconds.
SerialPort::ReadStatus Win32Port::readByte(std::uint8_t& byte) {
    if (handle_ == INVALID_HANDLE_VALUE) return ReadStatus::Nothing;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + readTimeout_;
    auto left = readTimeout_;
    for (;;) {
        applyReadTimeout(left);
        DWORD got = 0;
        if (!ReadFile(handle_, &byte, 1, &got, nullptr)) {
            DWORD errors = 0;
            // A port that went away (a USB adapter pulled out) fails the error query too.
            if (!ClearCommError(handle_, &errors, nullptr)) return ReadStatus::Lost;
            return GetLastError() == ERROR_OPERATION_ABORTED ? ReadStatus::Nothing
                                                             : ReadStatus::Error;
        }
        if (got == 1) return ReadStatus::Byte;
        DWORD errors = 0;
        if (!ClearCommError(handle_, &errors, nullptr)) return ReadStatus::Lost;
        if (errors != 0) return ReadStatus::Error;  // framing, parity or overrun: cleared now
        left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return ReadStatus::Nothing;
    }
}

void Win32Port::write(const std::uint8_t* bytes, std::size_t count) {
    while (handle_ != INVALID_HANDLE_VALUE && count > 0) {
        DWORD written = 0;
        if (!WriteFile(handle_, bytes, static_cast<DWORD>(count), &written, nullptr) ||
            written == 0)
            return;  // the frame draws no answer and the exchange ends as a timeout
        bytes += written;
        count -= written;
    }
}

void Win32Port::purge() {
    if (handle_ != INVALID_HANDLE_VALUE)
        PurgeComm(handle_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

// FlushFileBuffers would wait for ever on a line whose flow control holds the output; the queue
// gets a second to empty instead, as on Linux.
void Win32Port::flush() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    COMSTAT queues{};
    DWORD errors = 0;
    while (handle_ != INVALID_HANDLE_VALUE && ClearCommError(handle_, &errors, &queues) &&
           queues.cbOutQue > 0 && Clock::now() < deadline)
        Sleep(1);
}

bool Win32Port::close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    SetCommState(handle_, &savedSettings_);
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
}

SystemPortOpening OpenSystemPort(const std::string& device, int baud) {
    SystemPortOpening opening;
    std::unique_ptr<Win32Port> port = Win32Port::open(device, baud);
    if (!port) {
        opening.systemError = GetLastError();
        opening.error = ErrnoFor(opening.systemError);
        return opening;
    }
    // The handle as a number, as the window's connect code has always shown it.
    opening.handle = static_cast<int>(reinterpret_cast<std::intptr_t>(port->handle()));
    opening.port = std::move(port);
    return opening;
}
