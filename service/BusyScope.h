#pragma once

#include "Host.h"

// Sets BusyCode for the life of the scope and back to the value it found when it ends, on every
// path: an operation run between a long test's commands gives the test its code back, so the
// test's page still shows it running and its "Стоп" still acts.
class BusyScope {
  public:
    BusyScope(RunState& state, int code) : busyCode_(state.BusyCode), found_(busyCode_) {
        busyCode_ = code;
    }
    ~BusyScope() { busyCode_ = found_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& busyCode_;
    int found_;
};
