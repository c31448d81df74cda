#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "PtyPrinter.h"
#include "SerialPort.h"

// The pseudo-terminal to the virtual printer with one difference: a request the printer leaves
// unanswered ("silent") is met with empty reads that return at once, as on the in-memory line,
// so the link reaches its silence limit (50 empty reads) without waiting 5 seconds for it. Every
// byte still goes over the real line. The limit in time is measured on a real line by the
// serial line's tests.
class QuickSilencePort final : public SerialPort {
  public:
    QuickSilencePort(std::unique_ptr<SerialPort> line, emulator::PtyPrinter& printer)
        : line_(std::move(line)), printer_(printer) {}

    ReadStatus readByte(std::uint8_t& byte) override {
        return silenced_ ? ReadStatus::Nothing : line_->readByte(byte);
    }
    // Once the printer has taken the request: did it take one of its silences for it?
    void write(const std::uint8_t* bytes, std::size_t count) override {
        silenced_ = false;
        const int silencesBefore = silences();
        line_->write(bytes, count);
        if (silencesBefore == 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline) {
            if (silences() < silencesBefore) {
                silenced_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void purge() override { line_->purge(); }
    void setReadTimeout(std::chrono::milliseconds timeout) override {
        line_->setReadTimeout(timeout);
    }
    void flush() override { line_->flush(); }
    bool close() override { return line_->close(); }

  private:
    int silences() {
        int count = 0;
        printer_.withFaults([&](emulator::LineFaults& faults) { count = faults.silentNext; });
        return count;
    }

    std::unique_ptr<SerialPort> line_;
    emulator::PtyPrinter& printer_;
    bool silenced_ = false;
};
