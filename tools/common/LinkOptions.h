#pragma once

// Options every command-line tool offers for the line itself: the exchange trace and the quick
// turnaround.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "ExchangeTrace.h"
#include "ToolOptions.h"

struct LinkOptions {
    bool trace = false;              // trace lines on standard error
    std::string traceFile;           // trace lines into this file instead
    bool traceWithoutTimes = false;  // no time of day, no durations (to diff two traces)
    bool quick = false;              // the quick turnaround
};

// --trace, --trace-file FILE, --trace-no-times (a trace, on standard error unless a file is
// given) and --quick. An empty file name is refused.
void AddLinkOptions(tools::OptionParser& parser, LinkOptions& options);

// The usage lines of the options above.
extern const char* const kLinkOptionsUsage;

class LinkSetup;

// The options in effect on the calling thread's link for as long as it lives. Trace lines begin
// with `label` (a printer's name when several share one trace), whole lines at a time.
class ThreadLinkSetup {
  public:
    ThreadLinkSetup(LinkSetup& setup, std::string label);
    ~ThreadLinkSetup();
    ThreadLinkSetup(const ThreadLinkSetup&) = delete;
    ThreadLinkSetup& operator=(const ThreadLinkSetup&) = delete;

  private:
    std::unique_ptr<ExchangeTrace> trace_;
};

// Puts the options into effect on the link for as long as it lives.
class LinkSetup {
  public:
    LinkSetup() = default;
    ~LinkSetup();
    LinkSetup(const LinkSetup&) = delete;
    LinkSetup& operator=(const LinkSetup&) = delete;

    // Opens the trace's file and puts the options into effect on the calling thread. Called once
    // the port is open, so a port that cannot be opened leaves an earlier trace file as it was.
    // Returns false with `error` set when the trace file cannot be opened for writing (a FIFO
    // that nobody reads included: the start never waits for a reader).
    bool start(const LinkOptions& options, std::string& error);
    // Only opens the trace's file: threads put the options into effect with ThreadLinkSetup.
    bool open(const LinkOptions& options, std::string& error);

    // `status`, unless a trace line could not be written to the trace file (a full disk): that
    // is said on standard error, naming the file, with `status`, and the status is 5.
    int checked(int status, const char* tool);

  private:
    friend class ThreadLinkSetup;
    void writeTraceLine(const std::string& line);

    LinkOptions options_;
    std::string traceFileName_;
    std::FILE* traceFile_ = nullptr;
    std::FILE* traceOut_ = nullptr;  // the file, standard error, or none
    std::string traceError_;         // why the trace file lost lines; "" while it has all
    std::mutex traceMutex_;
    std::unique_ptr<ThreadLinkSetup> here_;
};
