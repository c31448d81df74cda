/*
 * The POSIX side of the platform calls: ignores SIGPIPE, sends three stop signals to one handler,
 * and opens output files, FIFOs included, without blocking when no reader is there.
 */
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "Platform.h"

namespace tools {

void StartProgram(int&, char**&) {
    std::signal(SIGPIPE, SIG_IGN);
}

void OnStopRequest(void (*stop)(int signal)) {
    for (const int stopSignal : {SIGINT, SIGTERM, SIGHUP}) std::signal(stopSignal, stop);
}

std::FILE* OpenFile(const std::string& utf8Path, const char* mode) {
    return std::fopen(utf8Path.c_str(), mode);
}

std::FILE* OpenForWritingWithoutWaiting(const std::string& utf8Path) {
    // With O_NONBLOCK, opening a FIFO that has no reader fails at once with ENXIO instead of
    // waiting.
    const int descriptor = open(
        utf8Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) return nullptr;
    // Blocking mode comes back after the open, so later writes wait instead of failing with
    // EAGAIN.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = fdopen(descriptor, "w");
    if (!file) close(descriptor);
    return file;
}

}  // namespace tools
