#pragma once

#include <string>
#include <vector>

#include "Host.h"
#include "MessageBox.h"

// A service operation's host for tests: passwords as set, messages through the message seam (a
// MessageRecorder takes them) with BusyCode noted at each, events pumped counted.
class RecordingServiceHost : public WindowlessHost, public Passwords {
  public:
    RecordingServiceHost() = default;
    RecordingServiceHost(const RecordingServiceHost&) = delete;  // `busy` names its own state
    RecordingServiceHost& operator=(const RecordingServiceHost&) = delete;

    int cashier = 1;
    std::string cashierPasswordText = "7419";
    std::string programmingPasswordText = "7419";
    std::string reportsPasswordText = "7419";

    int& busy = runState().BusyCode;
    std::vector<int> busyAtMessages;  // BusyCode as each message was shown
    int pumps = 0;

    int testCashier() override { return cashier; }
    std::string cashierPassword() override { return cashierPasswordText; }
    std::string programmingPassword() override { return programmingPasswordText; }
    std::string reportsPassword() override { return reportsPasswordText; }

    void show(const std::string& text, MessageKind kind) override {
        busyAtMessages.push_back(busy);
        ShowMessage(text, kind);
    }
    void pumpEvents() override { ++pumps; }
};
