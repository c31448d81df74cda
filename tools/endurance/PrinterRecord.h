#pragma once

// What one printer of a burn-in has done so far: written by the printer's own thread as its run
// goes, read by the progress lines, the summary and the report from another.

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "RetData.h"

// One pass as it went: the errors it added and how long each sub-test took (0 for one that did
// not run in it).
struct PassRecord {
    int errors = 0;
    std::vector<double> subtestSeconds;  // index 0 is sub-test 1
    bool complete = false;               // the pass ran to its end
};

// A copy taken at one moment.
struct PrinterSnapshot {
    std::string port;
    std::string factoryNumber;  // from the diagnostic answer; empty until one came
    int pass = 0;               // the pass running, from 1; 0 before the first
    int passes = 0;             // the passes asked for
    int subtest = 0;            // the sub-test running, 1 to 18; 0 before the first
    int passesDone = 0;
    long exchanges = 0;
    int errors = 0;
    bool finished = false;
    int status = 0;  // the run's exit status, once finished
    std::vector<PassRecord> passRecords;
};

class PrinterRecord {
  public:
    using Clock = std::chrono::steady_clock;

    explicit PrinterRecord(std::string port);

    // From the printer's thread.
    void exchangeEnded(const RetData& result);
    void subtestStarted(int pass, int passes, int subtest, int totalErrors);
    void errorsNow(int totalErrors);
    void finish(int status, int totalErrors);

    // From any thread. Without the passes, for the progress lines.
    PrinterSnapshot snapshot(bool withPasses = true) const;
    const std::string& port() const { return port_; }

  private:
    void endSubtest(Clock::time_point now);
    void endPass(int totalErrors, bool complete);

    const std::string port_;
    mutable std::mutex mutex_;
    PrinterSnapshot state_;  // without its passes
    std::vector<PassRecord> passRecords_;
    Clock::time_point subtestStart_{};
    int errorsAtPassStart_ = 0;
};
