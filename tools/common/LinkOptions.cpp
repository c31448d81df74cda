#include "LinkOptions.h"

#include <cerrno>
#include <cstring>

#include "Link.h"

const char* const kLinkOptionsUsage =
    "  --trace           every exchange on the wire, line by line, on standard error\n"
    "  --trace-file FILE the same lines into FILE\n"
    "  --trace-no-times  trace without times, to compare with kestrel-emu --trace-no-times\n"
    "  --quick           quick turnaround: 5 ms reads once the answer is in, not 100 ms\n";

bool TakeLinkOption(int argc, char** argv, int& i, LinkOptions& options, std::string& error) {
    const std::string argument = argv[i];
    if (argument == "--trace") {
        options.trace = true;
    } else if (argument == "--trace-no-times") {
        options.trace = true;
        options.traceTimes = false;
    } else if (argument == "--quick") {
        options.quick = true;
    } else if (argument == "--trace-file") {
        if (i + 1 >= argc) {
            error = "--trace-file needs a file name";
            return true;
        }
        options.traceFile = argv[++i];
    } else {
        return false;
    }
    return true;
}

bool LinkSetup::start(const LinkOptions& options, std::string& error) {
    SetQuickTurnaround(options.quick);
    std::FILE* out = nullptr;
    if (!options.traceFile.empty()) {
        traceFile_ = std::fopen(options.traceFile.c_str(), "w");
        if (!traceFile_) {
            error = "cannot write the trace to " + options.traceFile + ": " + std::strerror(errno);
            return false;
        }
        out = traceFile_;
    } else if (options.trace) {
        out = stderr;
    }
    if (!out) return true;
    trace_ = std::make_unique<ExchangeTrace>(
        [out](const std::string& line) {
            std::fputs(line.c_str(), out);
            std::fputc('\n', out);
            std::fflush(out);
        },
        options.traceTimes);
    SetExchangeObserver(trace_.get());
    return true;
}

LinkSetup::~LinkSetup() {
    if (trace_) SetExchangeObserver(nullptr);
    if (traceFile_) std::fclose(traceFile_);
}
