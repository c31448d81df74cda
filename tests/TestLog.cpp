#include "TestLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Windows1251.h"

namespace {

std::string Reason(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

bool WriteAll(int descriptor, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool SaveTestLog(const std::vector<std::string>& lines, const std::string& path,
                 std::string& error) {
    std::string bytes;
    for (const std::string& line : lines) bytes += Utf8ToWindows1251(line) + "\r\n";
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        error = Reason(path);
        return false;
    }
    const mode_t mask = umask(0);  // as a file created in the usual way would have
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    const bool written = WriteAll(descriptor, bytes) && fsync(descriptor) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        errno = written ? errno : savedErrno;
        error = Reason(path);
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason(path);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
