#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "EnduranceHost.h"
#include "ToolOptions.h"

// Command-line settings of a headless run, with the page's defaults.
struct HeadlessSettings {
    tools::LineOptions line;
    tools::PasswordOptions passwords;  // UTF-8 as given
    bool demo = false;                 // the built-in virtual printer instead of a port
    std::string passes = "1";
    std::string delay = "1500";
    bool noFiscal = false;
    std::string logFile;
    int timerWaitMs = 60000;
};

class PrinterRecord;
class TestLogFile;

// Where a headless run's log and messages go.
struct HeadlessOutput {
    bool echoLog = true;              // each log line on standard output as it is written
    TestLogFile* logFile = nullptr;   // each log line written into it as well
    PrinterRecord* record = nullptr;  // progress, errors and timings, when shown
    std::function<void(const std::string&)> tell;  // one message line for the user
};

// An endurance run without a window: the log on standard output as it is written, messages on
// standard error, and SIGINT, SIGTERM or SIGHUP as the stop button. Each printer's run has a run
// state of its own; the stop signals reach them all through `interrupted`.
class HeadlessHost : public EnduranceHost {
  public:
    HeadlessHost(const HeadlessSettings& settings, HeadlessOutput output)
        : settings_(settings), output_(std::move(output)) {}

    // Set from the stop signals' handler; stops every printer's run.
    static volatile std::sig_atomic_t interrupted;

    // The system's reason when standard output could not be written; empty while it could.
    const std::string& outputError() const { return outputError_; }
    // The port went away: say so once on standard error and stop at the next checkpoint.
    void portLost();
    bool stateRefused() const { return stateRefused_; }

    std::string passesText() override { return settings_.passes; }
    std::string pauseText() override { return settings_.delay; }
    bool skipFiscal() override { return settings_.noFiscal; }
    int testCashier() override { return settings_.passwords.cashier; }
    std::string cashierPassword() override;
    std::string programmingPassword() override;
    std::string reportsPassword() override;
    int timerWaitMs() override { return settings_.timerWaitMs; }
    // The error total so far (after a whole run: the one its summary gave).
    int errorsSoFar() const { return state_.TotalErrors; }

    void appendLog(const std::string& line) override;
    void show(const std::string& text, MessageKind kind) override;
    void setButtons(bool, bool) override {}
    void showProgress(int pass, int passes, int subtest) override;
    void letEventsThrough() override;
    void pumpEvents() override {}
    void wait(int milliseconds) override;
    void showStateDialogAndEnd() override;
    void endApplication() override {}

    RunState& runState() override { return state_; }

  private:
    void writeOutput(const std::string& line);

    HeadlessSettings settings_;
    HeadlessOutput output_;
    std::string outputError_;
    RunState state_;
    bool stateRefused_ = false;
};
