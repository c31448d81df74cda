#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "ChildProcess.h"

// Another program holding a device open under its lock, as a terminal program on the same
// adapter would: sleep(1), started by util-linux flock(1) with the device locked. Without a fork
// in between, sleep is the one holder and it ends with the test.
class HeldPort {
  public:
    static constexpr const char* kProgram = "/usr/bin/flock";

    explicit HeldPort(const std::string& device) {
        if (access(kProgram, X_OK) != 0) return;
        holder_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{kProgram, "--exclusive", "--no-fork", device, "sleep", "60"});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // flock(1) takes the lock before it becomes sleep: wait for both, so the holder is named
        // as it will stay.
        while (!held_ && std::chrono::steady_clock::now() < deadline) {
            const int probe = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            held_ = probe >= 0 && flock(probe, LOCK_EX | LOCK_NB) != 0 && holderIsSleep();
            if (probe >= 0) ::close(probe);
            if (!held_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // False when flock(1) is missing or did not take the lock.
    bool held() const { return held_; }

  private:
    bool holderIsSleep() const {
        std::string name;
        std::getline(std::ifstream("/proc/" + std::to_string(holder_->pid()) + "/comm"), name);
        return name == "sleep";
    }

    std::unique_ptr<ChildProcess> holder_;
    bool held_ = false;
};
