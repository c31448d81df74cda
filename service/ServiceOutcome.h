#pragma once

#include <string>

#include "ServiceSurroundings.h"

// How a service operation ended, as the window's last message tells it.
enum class ServiceOutcome {
    Succeeded,  // the success text (or nothing to do)
    Failed,     // the failure text after a call that failed
    Refused,    // the input was refused with its message; nothing sent
};

// Shows the failure text as a warning or the success text as a message, and says which.
ServiceOutcome ShowVerdict(ServiceSurroundings& surroundings, bool failed, const char* failure,
                           const char* success);

// Refuses the input with `message` as a warning.
ServiceOutcome RefuseInput(ServiceSurroundings& surroundings, const std::string& message);

// Sets BusyCode for the life of the scope and back to the value it found when it ends, on every
// path: an operation run between a long test's commands gives the test its code back, so the
// test's page still shows it running and its "Стоп" still acts.
class BusyScope {
  public:
    BusyScope(ServiceSurroundings& surroundings, int code)
        : busyCode_(surroundings.BusyCode()), found_(busyCode_) {
        busyCode_ = code;
    }
    ~BusyScope() { busyCode_ = found_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& busyCode_;
    int found_;
};
