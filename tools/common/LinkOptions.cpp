#include "LinkOptions.h"

#include <cerrno>
#include <cstring>

#include "Link.h"
#include "Platform.h"

const char* const kLinkOptionsUsage =
    "  --trace           every exchange on the wire, line by line, on standard error\n"
    "  --trace-file FILE the same lines into FILE\n"
    "  --trace-no-times  trace without times, to compare with kestrel-emu --trace-no-times\n"
    "  --quick           quick turnaround: 5 ms reads once the answer is in, not 100 ms\n";

void AddLinkOptions(tools::OptionParser& parser, LinkOptions& options) {
    parser.addFlag("--trace", options.trace);
    parser.addText("--trace-file", options.traceFile);
    parser.addFlag("--trace-no-times", options.traceWithoutTimes);
    parser.addFlag("--quick", options.quick);
}

bool LinkSetup::start(const LinkOptions& options, std::string& error) {
    SetQuickTurnaround(options.quick);
    std::FILE* out = nullptr;
    if (!options.traceFile.empty()) {
        traceFile_ = tools::OpenFile(options.traceFile, "w");
        if (!traceFile_) {
            error = "cannot write the trace to " + options.traceFile + ": " + std::strerror(errno);
            return false;
        }
        out = traceFile_;
    } else if (options.trace || options.traceWithoutTimes) {
        out = stderr;
    }
    if (!out) return true;
    trace_ = std::make_unique<ExchangeTrace>(
        [out](const std::string& line) {
            std::fputs(line.c_str(), out);
            std::fputc('\n', out);
            std::fflush(out);
        },
        !options.traceWithoutTimes);
    SetExchangeObserver(trace_.get());
    return true;
}

LinkSetup::~LinkSetup() {
    if (trace_) SetExchangeObserver(nullptr);
    if (traceFile_) std::fclose(traceFile_);
}
