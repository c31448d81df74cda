#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PrinterFrame.h"

// The far end of a real serial line: the master of a pseudo-terminal whose slave the link opens.
class PseudoTerminal {
  public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            path_ = ptsname(master_);
    }
    ~PseudoTerminal() { hangUp(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& path() const { return path_; }
    int master() const { return master_; }

    // Closes the master, as an adapter pulled out of its socket.
    void hangUp() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

    void write(const std::vector<std::uint8_t>& bytes) {
        std::size_t done = 0;
        while (master_ >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    // Waits up to `timeout` for the next complete request frame.
    std::optional<emulator::ParsedFrame> readFrame(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (master_ >= 0 && std::chrono::steady_clock::now() < deadline) {
            pollfd request{master_, POLLIN, 0};
            if (poll(&request, 1, 10) <= 0) continue;
            std::uint8_t byte;
            if (::read(master_, &byte, 1) != 1) return std::nullopt;
            if (auto frame = parser_.feed(byte)) return frame;
        }
        return std::nullopt;
    }

  private:
    int master_ = -1;
    std::string path_;
    emulator::RequestParser parser_;
};

// Answers each request on a pseudo-terminal with what `answer` returns, on its own thread.
class Responder {
  public:
    using AnswerFor = std::function<std::vector<std::uint8_t>(const emulator::Request&)>;

    Responder(PseudoTerminal& terminal, AnswerFor answer)
        : thread_([this, &terminal, answer] {
              while (!stop_) {
                  auto frame = terminal.readFrame(std::chrono::milliseconds(50));
                  if (frame && frame->valid) terminal.write(answer(frame->request));
              }
          }) {}
    ~Responder() {
        stop_ = true;
        thread_.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
