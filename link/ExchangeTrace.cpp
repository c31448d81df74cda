/*
 * Turns the observer's events into trace lines. requestWritten starts an exchange and writes its
 * line at once. byteReceived sorts received bytes into one open run (SYN, frame or stray), held in
 * run_, bytes_ and synCount_. endRun writes that run as one line stamped with the time of its
 * first byte. Every other event closes the open run first, so lines come out in arrival order.
 * Lines past the exchange's budget are counted in leftOut_, which exchangeEnded reports just
 * before its closing line.
 */
#include "ExchangeTrace.h"

#include "TraceLines.h"

namespace {

constexpr std::uint8_t kStart = 0x01;
constexpr std::uint8_t kEnd = 0x03;
constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kSyn = 0x16;

// The steady clock has no time of day, so this measures how long ago `at` was and subtracts that
// from the system clock's now: an event 3 ms ago gets wall time now minus 3 ms.
std::chrono::system_clock::time_point WallClock(ExchangeObserver::Clock::time_point at) {
    const auto sinceThen = ExchangeObserver::Clock::now() - at;
    return std::chrono::system_clock::now() -
           std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceThen);
}

}  // namespace

ExchangeTrace::ExchangeTrace(Sink sink, bool withTimes)
    : sink_(std::move(sink)), withTimes_(withTimes) {
    bytes_.reserve(320);
}

// The line is the optional time of day, then the direction and the body, each followed or joined
// by two blanks: "->  body" when times are left out.
void ExchangeTrace::writeLine(Clock::time_point at, const char* direction,
                              const std::string& body) {
    std::string line;
    if (withTimes_) line = trace::TimeOfDay(WallClock(at)) + "  ";
    line += direction;
    line += "  ";
    line += body;
    sink_(line);
}

// Whether the exchange may have one more line; one it may not have is counted as left out.
bool ExchangeTrace::roomForLine() {
    // The request line is the exchange's first, so with a budget of N lines, N-1 received lines
    // fit.
    if (linesOfExchange_ < trace::kLinesPerExchange) {
        ++linesOfExchange_;
        return true;
    }
    ++leftOut_;
    return false;
}

void ExchangeTrace::requestWritten(const std::uint8_t* frame, std::size_t size,
                                   std::uint8_t passThrough, Clock::time_point at) {
    passThrough_ = passThrough;
    // This runs before the counters are reset, so a late run is charged to the budget of the
    // exchange before and its line precedes this request's line.
    endRun();  // late bytes of the exchange before, read just now
    linesOfExchange_ = 1;
    leftOut_ = 0;
    writeLine(at, "->", trace::FrameBody(trace::FrameKind::Request, frame, size, passThrough));
}

void ExchangeTrace::startRun(Run run, Clock::time_point at) {
    endRun();
    run_ = run;
    runStart_ = at;
    bytes_.clear();
    synCount_ = 0;
}

void ExchangeTrace::endRun() {
    // A run with no room takes its left-out count, is dropped to None and writes nothing.
    if (run_ != Run::None && !roomForLine()) run_ = Run::None;
    switch (run_) {
        case Run::Syn:
            writeLine(runStart_, "<-", trace::SynBody(synCount_));
            break;
        case Run::Frame:
            writeLine(runStart_, "<-",
                      trace::FrameBody(trace::FrameKind::Answer, bytes_.data(), bytes_.size(),
                                       passThrough_));
            break;
        case Run::Stray:
            writeLine(runStart_, "<-", trace::StrayBody(bytes_.data(), bytes_.size()));
            break;
        case Run::None:
            break;
    }
    // Leaving run_ at None makes a second endRun write nothing, since almost every event calls it.
    run_ = Run::None;
}

// Inside a frame every byte belongs to it except a new 0x01 and a NAK; 0x03 closes it.
// Outside, SYN bytes gather into runs and anything else that is not a frame into one line.
void ExchangeTrace::byteReceived(std::uint8_t byte, Clock::time_point at) {
    // Example: 01 … 03 starts a frame at 01 and writes its line once 03 is appended. A SYN inside
    // a frame is kept as a frame byte.
    if (run_ == Run::Frame && byte != kStart && byte != kNak) {
        bytes_.push_back(byte);
        if (byte == kEnd) endRun();
        return;
    }
    if (byte == kNak) {
        endRun();
        // The NAK line is budgeted like a run and keeps the NAK's own arrival time.
        if (roomForLine()) writeLine(at, "<-", trace::NakBody());
        return;
    }
    if (byte == kSyn) {
        if (run_ != Run::Syn) startRun(Run::Syn, at);
        ++synCount_;
        return;
    }
    const Run run = byte == kStart ? Run::Frame : Run::Stray;
    // A 0x01 always opens a new frame, writing any unfinished one first. A stray byte after SYNs
    // or a frame opens a new stray run, while consecutive strays share one.
    if (run_ != run || run == Run::Frame) startRun(run, at);
    bytes_.push_back(byte);
}

void ExchangeTrace::lateBytesDrained(Clock::time_point at) {
    endRun();
    // Not budgeted: the late-bytes marker is written even when the exchange's lines are used up.
    writeLine(at, "<-", trace::LateBody());
}

void ExchangeTrace::exchangeEnded(const RetData& record, Clock::duration duration,
                                  Clock::time_point at) {
    endRun();
    if (leftOut_) writeLine(at, "<-", trace::LeftOutBody(leftOut_));
    std::optional<std::chrono::microseconds> shown;
    if (withTimes_) shown = std::chrono::duration_cast<std::chrono::microseconds>(duration);
    // The duration is given only with times, so two traces without times compare line by line.
    writeLine(at, "==", trace::EndBody(record.Cmd, record.Flags, shown));
}
