#pragma once

// Options every command-line tool offers for the line itself: the exchange trace and the quick
// turnaround.

#include <cstdio>
#include <memory>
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
// given) and --quick.
void AddLinkOptions(tools::OptionParser& parser, LinkOptions& options);

// The usage lines of the options above.
extern const char* const kLinkOptionsUsage;

// Puts the options into effect on the link for as long as it lives.
class LinkSetup {
  public:
    LinkSetup() = default;
    ~LinkSetup();
    LinkSetup(const LinkSetup&) = delete;
    LinkSetup& operator=(const LinkSetup&) = delete;

    // Returns false with `error` set when the trace file cannot be written.
    bool start(const LinkOptions& options, std::string& error);

  private:
    std::FILE* traceFile_ = nullptr;
    std::unique_ptr<ExchangeTrace> trace_;
};
