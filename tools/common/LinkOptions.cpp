/*
 * Sets up the exchange trace and quick turnaround for the tools. AddLinkOptions registers the
 * options, LinkSetup::open picks the trace destination, and start attaches a ThreadLinkSetup to
 * the calling thread. That ThreadLinkSetup installs an ExchangeTrace observer writing through
 * writeTraceLine. A mutex keeps lines from several threads whole, and the first trace-file write
 * error is kept. checked must run at the end to close the file and turn that error into
 * kOutputLost.
 */
#include "LinkOptions.h"

#include <cerrno>
#include <cstring>

#include "ExitStatus.h"
#include "Link.h"
#include "Platform.h"

const char* const kLinkOptionsUsage =
    "  --trace                   every exchange on the wire, line by line, on standard error\n"
    "  --trace-file FILE         the same lines into FILE\n"
    "  --trace-no-times          trace without times, to compare with kestrel-emu "
    "--trace-no-times\n"
    "  --quick                   quick turnaround: 5 ms reads once the answer is in, not 100 ms;\n"
    "                            late bytes and late answers of an earlier request are passed "
    "over\n";

namespace {

std::string TraceFileFailure(const std::string& name) {
    // ENXIO is the POSIX error for a non-blocking write open of a FIFO with no reader, so it gets
    // a plainer message.
    const char* reason = errno == ENXIO ? "a FIFO that no program reads" : std::strerror(errno);
    return "cannot write the trace to " + name + ": " + reason;
}

}  // namespace

void AddLinkOptions(tools::OptionParser& parser, LinkOptions& options) {
    parser.addFlag("--trace", options.trace);
    parser.addValue("--trace-file", [&options](std::string_view value) {
        // An empty value would leave traceFile empty, which open reads as no trace file at all.
        if (value.empty()) return std::string("--trace-file needs a file name");
        options.traceFile = value;
        return std::string();
    });
    parser.addFlag("--trace-no-times", options.traceWithoutTimes);
    parser.addFlag("--quick", options.quick);
}

ThreadLinkSetup::ThreadLinkSetup(LinkSetup& setup, std::string label) {
    // Applied even when no trace is wanted.
    SetQuickTurnaround(setup.options_.quick);
    // With no trace destination, no observer is installed and trace_ stays empty.
    if (!setup.traceOut_) return;
    trace_ = std::make_unique<ExchangeTrace>(
        [&setup, label = std::move(label)](const std::string& line) {
            setup.writeTraceLine(label + line);
        },
        !setup.options_.traceWithoutTimes);
    SetExchangeObserver(trace_.get());
}

ThreadLinkSetup::~ThreadLinkSetup() {
    // The observer is removed in the body, before trace_ is destroyed, so no exchange reports to a
    // freed object.
    if (trace_) SetExchangeObserver(nullptr);
}

bool LinkSetup::open(const LinkOptions& options, std::string& error) {
    options_ = options;
    // A trace file takes priority; --trace only selects standard error.
    if (!options.traceFile.empty()) {
        traceFileName_ = options.traceFile;
        traceFile_ = tools::OpenForWritingWithoutWaiting(options.traceFile);
        if (!traceFile_) return error = TraceFileFailure(options.traceFile), false;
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

// Lines of every printer's thread meet here, one whole line at a time.
void LinkSetup::writeTraceLine(const std::string& line) {
    const std::lock_guard<std::mutex> lock(traceMutex_);
    // errno is cleared so a kept reason belongs to this write.
    errno = 0;
    const bool written = std::fputs(line.c_str(), traceOut_) >= 0 &&
                         std::fputc('\n', traceOut_) != EOF && std::fflush(traceOut_) == 0;
    // Standard error has nobody to tell; a trace file's first loss is kept for the end.
    if (!written && traceFile_ && traceError_.empty())
        traceError_ = std::strerror(errno != 0 ? errno : EIO);
}

int LinkSetup::checked(int status, const char* tool) {
    if (traceFile_) {
        // The thread's observer goes first, so no line is written to the file being closed.
        here_.reset();
        errno = 0;
        // A failing fclose counts as a trace loss only when no earlier one was kept.
        if (std::fclose(traceFile_) != 0 && traceError_.empty())
            traceError_ = std::strerror(errno != 0 ? errno : EIO);
        traceFile_ = nullptr;
        traceOut_ = nullptr;
    }
    if (traceError_.empty()) return status;
    std::fprintf(stderr, "%s: the trace could not be written to %s (%s); status %d\n", tool,
                 traceFileName_.c_str(), traceError_.c_str(), status);
    return tools::kOutputLost;
}

LinkSetup::~LinkSetup() {
    // Covers exits that never reached checked; the close result is not reported there.
    here_.reset();
    if (traceFile_) std::fclose(traceFile_);
}
