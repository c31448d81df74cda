#pragma once

// An exchange observer that writes the trace lines of TraceLines.h: one for the request, one
// per answer frame or NAK (at the time of its first byte), one per run of SYN bytes, one for
// bytes outside any frame, and one closing line. Bytes are only collected while they arrive;
// a line is made when its event is complete, so an exchange is held up for microseconds.
// Lines beyond the first trace::kLinesPerExchange of an exchange are only counted.

#include <functional>
#include <string>
#include <vector>

#include "ExchangeObserver.h"

class ExchangeTrace final : public ExchangeObserver {
  public:
    using Sink = std::function<void(const std::string& line)>;

    // Lines go to `sink`, without their ending. `withTimes` false leaves out the time of day
    // and the duration, so two traces of one run compare line by line.
    ExchangeTrace(Sink sink, bool withTimes);

    void requestWritten(const std::uint8_t* frame, std::size_t size, std::uint8_t passThrough,
                        Clock::time_point at) override;
    void byteReceived(std::uint8_t byte, Clock::time_point at) override;
    void lateBytesDrained(Clock::time_point at) override;
    void exchangeEnded(const RetData& record, Clock::duration duration,
                       Clock::time_point at) override;

  private:
    enum class Run { None, Syn, Frame, Stray };

    void startRun(Run run, Clock::time_point at);
    void endRun();
    bool roomForLine();
    void writeLine(Clock::time_point at, const char* direction, const std::string& body);

    Sink sink_;
    bool withTimes_;
    std::uint8_t passThrough_ = 1;
    Run run_ = Run::None;
    Clock::time_point runStart_{};
    std::vector<std::uint8_t> bytes_;
    std::size_t synCount_ = 0;
    std::size_t linesOfExchange_ = 0;
    std::size_t leftOut_ = 0;
};
