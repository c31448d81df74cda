#include "LinkOptions.h"

#include <cerrno>
#include <cstring>

#include "Link.h"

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

ThreadLinkSetup::ThreadLinkSetup(LinkSetup& setup, std::string label) {
    SetQuickTurnaround(setup.options_.quick);
    if (!setup.traceOut_) return;
    trace_ = std::make_unique<ExchangeTrace>(
        [&setup, label = std::move(label)](const std::string& line) {
            setup.writeTraceLine(label + line);
        },
        !setup.options_.traceWithoutTimes);
    SetExchangeObserver(trace_.get());
}

ThreadLinkSetup::~ThreadLinkSetup() {
    if (trace_) SetExchangeObserver(nullptr);
}

bool LinkSetup::open(const LinkOptions& options, std::string& error) {
    options_ = options;
    if (!options.traceFile.empty()) {
        traceFile_ = std::fopen(options.traceFile.c_str(), "w");
        if (!traceFile_) {
            error = "cannot write the trace to " + options.traceFile + ": " + std::strerror(errno);
            return false;
        }
        traceOut_ = traceFile_;
    } else if (options.trace || options.traceWithoutTimes) {
        traceOut_ = stderr;
    }
    return true;
}

bool LinkSetup::start(const LinkOptions& options, std::string& error) {
    if (!open(options, error)) return false;
    here_ = std::make_unique<ThreadLinkSetup>(*this, "");
    return true;
}

void LinkSetup::writeTraceLine(const std::string& line) {
    const std::lock_guard<std::mutex> lock(traceMutex_);
    std::fputs(line.c_str(), traceOut_);
    std::fputc('\n', traceOut_);
    std::fflush(traceOut_);
}

LinkSetup::~LinkSetup() {
    here_.reset();
    if (traceFile_) std::fclose(traceFile_);
}
