#include "TermiosPort.h"

#include "SystemPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

constexpr int kReadTimeoutMs = 100;

bool speedFor(int baud, speed_t& speed) {
    switch (baud) {
        case 1200:
            speed = B1200;
            return true;
        case 2400:
            speed = B2400;
            return true;
        case 4800:
            speed = B4800;
            return true;
        case 9600:
            speed = B9600;
            return true;
        case 19200:
            speed = B19200;
            return true;
        case 38400:
            speed = B38400;
            return true;
        case 57600:
            speed = B57600;
            return true;
        case 115200:
            speed = B115200;
            return true;
        case 230400:
            speed = B230400;
            return true;
        default:
            return false;
    }
}

// Raw bytes at `speed`, 8 data bits, no parity, one stop bit; everything else as the port had it.
// CREAD and CLOCAL are needed on a three-wire printer cable: without them the receiver is off
// or reads wait for a carrier that never comes.
termios rawSettings(termios settings, speed_t speed) {
    settings.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                          IXANY | IUCLC | IMAXBEL);
    settings.c_oflag &= ~OPOST;
    settings.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
    settings.c_cflag |= CS8 | CREAD | CLOCAL;
    // Reads are timed by poll(); read() itself never waits.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    return settings;
}

void closeKeepingErrno(int descriptor) {
    const int saved = errno;
    ::close(descriptor);
    errno = saved;
}

}  // namespace

std::unique_ptr<TermiosPort> TermiosPort::open(const std::string& path, int baud) {
    speed_t speed;
    if (!speedFor(baud, speed)) {
        errno = EINVAL;
        return nullptr;
    }
    // O_NONBLOCK: a port without carrier must not block the open; reads are polled anyway.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return nullptr;
    // TIOCEXCL alone does not keep out root, and leaves a window between open and ioctl, so the
    // advisory lock is what really keeps a second program off the port.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) errno = EBUSY;
        closeKeepingErrno(descriptor);
        return nullptr;
    }
    termios saved{};
    if (tcgetattr(descriptor, &saved) != 0) {  // ENOTTY: not a serial device
        closeKeepingErrno(descriptor);
        return nullptr;
    }
    ioctl(descriptor, TIOCEXCL);
    const termios raw = rawSettings(saved, speed);
    if (tcsetattr(descriptor, TCSANOW, &raw) != 0) {
        closeKeepingErrno(descriptor);
        return nullptr;
    }
    tcflush(descriptor, TCIOFLUSH);
    return std::unique_ptr<TermiosPort>(new TermiosPort(descriptor, saved));
}

TermiosPort::TermiosPort(int descriptor, const termios& savedSettings)
    : descriptor_(descriptor), savedSettings_(savedSettings) {}

TermiosPort::~TermiosPort() {
    close();
}

SerialPort::ReadStatus TermiosPort::readByte(std::uint8_t& byte) {
    if (descriptor_ < 0) return ReadStatus::Nothing;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + readTimeout_;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd request{descriptor_, POLLIN, 0};
        const int ready = poll(&request, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return ReadStatus::Error;
        if (ready == 0) return ReadStatus::Nothing;
        const ssize_t got = ::read(descriptor_, &byte, 1);
        if (got == 1) return ReadStatus::Byte;
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Readable but no byte (end of file), or EIO/ENXIO/ENODEV: the other end hung up, as an
        // unplugged adapter or a closed terminal does. Nothing will come on this descriptor again.
        if (got == 0 || errno == EIO || errno == ENXIO || errno == ENODEV) return ReadStatus::Lost;
        return ReadStatus::Error;
    }
}

void TermiosPort::write(const std::uint8_t* bytes, std::size_t count) {
    while (descriptor_ >= 0 && count > 0) {
        const ssize_t written = ::write(descriptor_, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN) {
            pollfd request{descriptor_, POLLOUT, 0};
            if (poll(&request, 1, kReadTimeoutMs) > 0 && !(request.revents & (POLLERR | POLLHUP)))
                continue;
        }
        return;  // the frame draws no answer and the exchange ends as a timeout
    }
}

void TermiosPort::purge() {
    if (descriptor_ >= 0) tcflush(descriptor_, TCIOFLUSH);
}

void TermiosPort::flush() {
    if (descriptor_ < 0) return;
    // tcdrain() alone would wait forever on a line whose hardware flow control holds the output
    // (a printer switched off with RTS/CTS on); give the queue a second to empty first.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    int queued = 0;
    while (ioctl(descriptor_, TIOCOUTQ, &queued) == 0 && queued > 0) {
        if (Clock::now() >= deadline) return;
        usleep(1000);
    }
    tcdrain(descriptor_);
}

bool TermiosPort::close() {
    if (descriptor_ < 0) return true;
    tcsetattr(descriptor_, TCSANOW, &savedSettings_);
    ioctl(descriptor_, TIOCNXCL);
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    return result == 0;
}

SystemPortOpening OpenSystemPort(const std::string& device, int baud) {
    SystemPortOpening opening;
    std::unique_ptr<TermiosPort> port = TermiosPort::open(device, baud);
    if (!port) {
        opening.error = errno;
        return opening;
    }
    opening.handle = port->descriptor();
    opening.port = std::move(port);
    return opening;
}
