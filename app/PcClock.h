#pragma once

// The PC's clock as the windows read it: the local date and time, unless a test stops or sets
// it (so midnight can be tried without waiting for it).

#include <QDateTime>
#include <functional>

namespace app {

using PcClockFunction = std::function<QDateTime()>;
// An empty function puts the real clock back.
void SetPcClock(PcClockFunction clock);
QDateTime PcNow();

}  // namespace app
