/*
 * Keeps one printer's progress under one mutex: written from the printer's thread, copied out by
 * snapshot. A sub-test's time runs from its subtestStarted call to the next such call or to
 * finish, and a pass's record is closed when a new pass number arrives or the run finishes.
 */
#include "PrinterRecord.h"

#include "EnduranceRun.h"
#include "Windows1251.h"

namespace {

constexpr int kDiagnosticsCommand = 90;
constexpr int kFactoryNumberField = 6;  // software, checksum, 0, 0, switches, 0, serial number

}  // namespace

PrinterRecord::PrinterRecord(std::string port) : port_(std::move(port)) {
    state_.port = port_;
}

void PrinterRecord::exchangeEnded(const RetData& result) {
    if (result.Flags & rfRefused) return;  // nothing went over the line
    const std::lock_guard<std::mutex> lock(mutex_);
    ++state_.exchanges;
    // Only the first answer to the diagnostics command without link-level flags and with enough
    // fields sets the factory number; later answers never replace it.
    if (result.Cmd == kDiagnosticsCommand && state_.factoryNumber.empty() &&
        !(result.Flags & kLinkLevelFlags) && result.NumFields > kFactoryNumberField)
        state_.factoryNumber = Windows1251ToUtf8(result.Fields[kFactoryNumberField]);
}

void PrinterRecord::subtestStarted(int pass, int passes, int subtest, int totalErrors) {
    const Clock::time_point now = Clock::now();
    const std::lock_guard<std::mutex> lock(mutex_);
    // Closed before any new pass record is pushed, so the old sub-test's time, pauses after it
    // included, lands in the pass it belonged to.
    endSubtest(now);
    if (pass != state_.pass) {
        // A pass left because the next one began counts as complete. Its errors are the growth of
        // the total: 7 at the start of pass 2 and 10 at pass 3 give pass 2 three errors.
        if (state_.pass != 0) endPass(totalErrors, true);
        passRecords_.push_back(PassRecord{0, std::vector<double>(kEnduranceSubtests, 0.0), false});
        errorsAtPassStart_ = totalErrors;
    }
    state_.pass = pass;
    state_.passes = passes;
    state_.subtest = subtest;
    state_.errors = totalErrors;
    subtestStart_ = now;
}

void PrinterRecord::errorsNow(int totalErrors) {
    const std::lock_guard<std::mutex> lock(mutex_);
    state_.errors = totalErrors;
}

void PrinterRecord::finish(int status, int totalErrors) {
    const Clock::time_point now = Clock::now();
    const std::lock_guard<std::mutex> lock(mutex_);
    endSubtest(now);
    // A run that ran every pass ended its last one; a stopped or aborted one did not.
    const bool lastPassWhole = state_.pass == state_.passes && (status == 0 || status == 1);
    if (state_.pass != 0) endPass(totalErrors, lastPassWhole);
    state_.errors = totalErrors;
    state_.status = status;
    state_.finished = true;
}

PrinterSnapshot PrinterRecord::snapshot(bool withPasses) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    PrinterSnapshot copy = state_;
    if (withPasses) copy.passRecords = passRecords_;
    return copy;
}

void PrinterRecord::endSubtest(Clock::time_point now) {
    // Nothing is being timed before the first sub-test; resetting subtest to 0 makes a second call
    // do nothing.
    if (state_.subtest == 0 || passRecords_.empty()) return;
    passRecords_.back().subtestSeconds[static_cast<std::size_t>(state_.subtest - 1)] =
        std::chrono::duration<double>(now - subtestStart_).count();
    state_.subtest = 0;
}

void PrinterRecord::endPass(int totalErrors, bool complete) {
    PassRecord& pass = passRecords_.back();
    pass.errors = totalErrors - errorsAtPassStart_;
    pass.complete = complete;
    if (complete) ++state_.passesDone;
}
