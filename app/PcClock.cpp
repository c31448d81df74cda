/*
 * Holds one process-wide replaceable clock; PcNow calls it when set and reads local system time
 * otherwise.
 */
#include "PcClock.h"

namespace app {

namespace {

PcClockFunction& pcClock() {
    static PcClockFunction clock;
    return clock;
}

}  // namespace

void SetPcClock(PcClockFunction clock) {
    pcClock() = std::move(clock);
}

QDateTime PcNow() {
    return pcClock() ? pcClock()() : QDateTime::currentDateTime();
}

}  // namespace app
