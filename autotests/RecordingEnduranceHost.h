#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EnduranceHost.h"
#include "MessageBox.h"

// An endurance run's surroundings for tests: inputs as set, everything the run does recorded,
// pauses that do not sleep and a clock that stands still.
class RecordingEnduranceHost : public EnduranceHost {
  public:
    std::string passes = "1";
    std::string pause = "0";
    std::function<bool(int pass)> skipFiscalInPass = [](int) { return false; };
    int cashier = 1;
    std::string password = "7419";
    // Called at every checkpoint with the number of lines logged so far.
    std::function<void(RecordingEnduranceHost&)> atCheckpoint = [](RecordingEnduranceHost&) {};
    std::function<void(const std::string& line)> atLogLine = [](const std::string&) {};

    std::vector<std::string> log;
    std::vector<int> waits;
    int passesAsked = 0;
    int stateDialogs = 0;
    int endings = 0;
    std::vector<std::pair<bool, bool>> buttons;
    // Each sub-test's number as the progress showed it, with the number of log lines before it.
    std::vector<std::pair<int, std::size_t>> progress;
    RunState state;
    bool& stop = state.StopRequested;
    int& busy = state.BusyCode;
    int& total = state.TotalErrors;

    std::string passesText() override { return passes; }
    std::string pauseText() override { return pause; }
    bool skipFiscal() override { return skipFiscalInPass(++passesAsked); }
    int testCashier() override { return cashier; }
    std::string cashierPassword() override { return password; }
    std::string programmingPassword() override { return password; }
    std::string reportsPassword() override { return password; }
    int timerWaitMs() override { return 60000; }

    std::tm now() override {
        std::tm time{};
        time.tm_year = 126;
        time.tm_mon = 11;
        time.tm_mday = 12;
        time.tm_hour = 10;
        time.tm_min = 5;
        return time;
    }
    std::string nowText() override { return "12.12.2026 10:05:00"; }

    void appendLog(const std::string& line) override {
        log.push_back(line);
        atLogLine(line);
    }
    void show(const std::string& text, MessageKind kind) override { ShowMessage(text, kind); }
    void setButtons(bool start, bool stopButton) override {
        buttons.emplace_back(start, stopButton);
    }
    void showProgress(int, int, int subtest) override {
        progress.emplace_back(subtest, log.size());
    }
    void letEventsThrough() override { atCheckpoint(*this); }
    void pumpEvents() override {}
    void wait(int milliseconds) override { waits.push_back(milliseconds); }
    void showStateDialogAndEnd() override { ++stateDialogs; }
    void endApplication() override { ++endings; }

    RunState& runState() override { return state; }
};
