#pragma once

// The printer's own trace of the wire, written in the same layout as the tool's trace and with
// the direction seen from the tool's side ("->" what the tool sent, "<-" what the printer sent,
// "==" the end of an exchange), so that two traces of one run compare with diff. Built here
// from the frame layout alone, never from the tool's code. Like the tool's, an exchange keeps
// its first kLinesPerExchange lines, then one line telling how many more it had.

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "PrinterFrame.h"

namespace emulator {

class WireTrace {
  public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(const std::string& line)>;
    static constexpr std::size_t kLinesPerExchange = 1000;

    // How the printer ended an exchange, for the closing line.
    struct Ending {
        enum class Kind { Answered, Nak, Silent, BadChecksum, Garbled } kind = Kind::Answered;
        StatusBytes status{};
    };

    // `withTimes` false leaves out the time of day and the duration.
    WireTrace(Sink sink, bool withTimes);

    // A request frame as it arrived, from 0x01 to 0x03. `windows1251` false: the data fields of
    // this exchange are in the printer's code page.
    void received(const Bytes& frame, bool windows1251, Clock::time_point at);
    // Bytes from the tool that belong to no frame.
    void receivedStray(const Bytes& bytes, Clock::time_point at);
    // Bytes the printer wrote to the tool.
    void sent(const Bytes& bytes, Clock::time_point at);
    void ended(const Ending& ending, Clock::time_point at);

  private:
    enum class Run { None, Syn, Frame, Stray };

    void sendByte(std::uint8_t byte, Clock::time_point at);
    void begin(Run run, Clock::time_point at);
    void finishRun();
    std::string frameBody(const Bytes& frame, std::uint8_t lengthBase) const;
    bool mayWrite();
    void line(Clock::time_point at, const char* direction, const std::string& body);

    std::mutex mutex_;
    Sink sink_;
    bool withTimes_;
    bool windows1251_ = false;
    int command_ = 0;
    Clock::time_point requestAt_{};
    Run run_ = Run::None;
    Clock::time_point runAt_{};
    Bytes bytes_;
    std::size_t syns_ = 0;
    std::size_t written_ = 0;  // lines of this exchange
    std::size_t notWritten_ = 0;
};

}  // namespace emulator
