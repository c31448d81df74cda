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

}  // namespace tools
