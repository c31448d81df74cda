#pragma once

#include <ctime>

// `time` in the PC's time zone, safe on any thread. Windows has the same call under another
// name and with its arguments the other way round.
inline std::tm LocalTime(std::time_t time) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    return local;
}
