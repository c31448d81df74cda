/*
 * A windowless host pauses by sleeping, and a zero or negative wait returns at once.
 */
#include <chrono>
#include <thread>

#include "Host.h"

void WindowlessHost::wait(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
