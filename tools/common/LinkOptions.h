#pragma once

// Options every command-line tool offers for the line itself: the exchange trace and the quick
// turnaround.

#include <cstdio>
#include <memory>
#include <string>

#include "ExchangeTrace.h"

struct LinkOptions {
    bool trace = false;      // trace lines on standard error
    std::string traceFile;   // trace lines into this file instead
    bool traceTimes = true;  // false: no time of day, no durations (for diff)
    bool quick = false;      // the quick turnaround
};

// When argv[i] is one of the options above, takes it (moving i past its value) and returns true;
// a missing value sets `error`. Returns false for any other argument.
bool TakeLinkOption(int argc, char** argv, int& i, LinkOptions& options, std::string& error);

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
