#pragma once

#include <string>
#include <vector>

#include "MessageBox.h"
#include "ServiceSurroundings.h"

// A service operation's surroundings for tests: passwords as set, messages through the message
// seam (a MessageRecorder takes them) with BusyCode noted at each, events pumped counted.
class RecordingServiceSurroundings : public ServiceSurroundings {
  public:
    int cashier = 1;
    std::string cashierPasswordText = "7419";
    std::string programmingPasswordText = "7419";
    std::string reportsPasswordText = "7419";

    int busy = 0;
    std::vector<int> busyAtMessages;  // BusyCode as each message was shown
    int pumps = 0;

    int testCashier() override { return cashier; }
    std::string cashierPassword() override { return cashierPasswordText; }
    std::string programmingPassword() override { return programmingPasswordText; }
    std::string reportsPassword() override { return reportsPasswordText; }

    void showMessage(const std::string& text) override {
        busyAtMessages.push_back(busy);
        ShowMessage(text);
    }
    void showWarning(const std::string& text) override {
        busyAtMessages.push_back(busy);
        ShowWarning(text);
    }
    void pumpEvents() override { ++pumps; }
    int& BusyCode() override { return busy; }
};
