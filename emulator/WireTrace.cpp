/*
 * Each exchange begins with received, which resets the per-exchange counters and writes the "->"
 * line. Bytes the printer sends are fed one at a time through a small state machine, which groups
 * them into runs: SYN bytes, an answer frame or stray bytes. Each run becomes one "<-" line when
 * it ends. ended writes the last run, the count of lines over the limit and the "==" line with the
 * result flags. Every public method holds the mutex while it writes, so the sink is called under
 * it.
 */
#include "WireTrace.h"

#include <cstdio>
#include <ctime>

#include "PrinterCodePage.h"
#include "TraceNames.h"
#include "Windows1251.h"

namespace emulator {

namespace {

constexpr std::uint8_t kFrameStart = 0x01;
constexpr std::uint8_t kFrameEnd = 0x03;
constexpr std::uint8_t kRequestBase = 0x24;  // LEN of a request without data
constexpr std::uint8_t kAnswerBase = 0x2B;   // LEN of an answer without data

// Gives uppercase hex pairs separated by single blanks, with no leading blank; for example, {0x01,
// 0x2B} gives "01 2B".
std::string HexOf(const Bytes& bytes) {
    std::string text;
    char pair[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(pair, sizeof pair, i ? " %02X" : "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

std::string ClockText(WireTrace::Clock::time_point at) {
    using namespace std::chrono;
    // A steady-clock point becomes wall time by subtracting its age from the system clock's now.
    // The milliseconds are the epoch milliseconds modulo 1000.
    const auto wall =
        system_clock::now() - duration_cast<system_clock::duration>(WireTrace::Clock::now() - at);
    const std::time_t seconds = system_clock::to_time_t(wall);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::snprintf(
        text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
        static_cast<int>(duration_cast<milliseconds>(wall.time_since_epoch()).count() % 1000));
    return text;
}

std::string Command(int command) {
    char code[8];
    // The code is right-aligned in three columns before the name; for example, 5 gives "  5 "
    // followed by its name.
    std::snprintf(code, sizeof code, "%3d ", command);
    return code + TraceCommandName(command);
}

}  // namespace

WireTrace::WireTrace(Sink sink, bool withTimes) : sink_(std::move(sink)), withTimes_(withTimes) {}

// Counts one more line of the exchange; false once it has its fill.
bool WireTrace::mayWrite() {
    // received sets written_ to 1 for its own line, so the request line counts toward the limit.
    // Lines refused here are counted for the summary in ended. Lines written by ended and
    // receivedStray do not pass through this check.
    if (written_ >= kLinesPerExchange) {
        ++notWritten_;
        return false;
    }
    ++written_;
    return true;
}

void WireTrace::line(Clock::time_point at, const char* direction, const std::string& body) {
    std::string text = withTimes_ ? ClockText(at) + "  " : "";
    sink_(text + direction + "  " + body);
}

// The data field as far as LEN announces it and the bytes reach, read as the tool reads answers.
std::string WireTrace::frameBody(const Bytes& frame, std::uint8_t lengthBase) const {
    // A frame of fewer than four bytes has no command byte and shows only a marker and its hex.
    if (frame.size() < 4) return "  ? кадр оборван  \"\"  " + HexOf(frame);
    // reach counts the bytes after 0x01, LEN, SEQ and CMD, leaving out a final 0x03. For example,
    // LEN 0x27 on a request announces 3 data bytes, but a frame cut after 2 of them shows only
    // those 2. A LEN at or below the base shows no data.
    std::size_t reach = frame.size() - 4 - (frame.back() == kFrameEnd ? 1 : 0);
    const std::size_t announced = frame[1] > lengthBase ? frame[1] - lengthBase : 0;
    std::string data(frame.begin() + 4,
                     frame.begin() + 4 + static_cast<long>(std::min(reach, announced)));
    // The code page is the one the last request gave, so answers are read with that request's
    // setting.
    if (!windows1251_) data = FromPrinterCodePage(data);
    // Control bytes become '.', so each trace line stays on one line.
    for (char& c : data)
        if (static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F) c = '.';
    return Command(frame[3]) + "  \"" + Windows1251ToUtf8(data) + "\"  " + HexOf(frame);
}

void WireTrace::received(const Bytes& frame, bool windows1251, Clock::time_point at) {
    std::lock_guard lock(mutex_);
    windows1251_ = windows1251;
    // A run still pending is dropped here, not written.
    run_ = Run::None;
    // A frame too short to hold a command byte is recorded as command 0.
    command_ = frame.size() > 3 ? frame[3] : 0;
    requestAt_ = at;
    written_ = 1;
    notWritten_ = 0;
    line(at, "->", frameBody(frame, kRequestBase));
}

void WireTrace::receivedStray(const Bytes& bytes, Clock::time_point at) {
    std::lock_guard lock(mutex_);
    // Any pending run is written first, so the lines keep the order of the wire.
    finishRun();
    line(at, "->", "вне кадра  " + HexOf(bytes));
}

void WireTrace::sent(const Bytes& bytes, Clock::time_point at) {
    std::lock_guard lock(mutex_);
    for (std::uint8_t byte : bytes) sendByte(byte, at);
}

void WireTrace::begin(Run run, Clock::time_point at) {
    // The pending run is written before its state is reset for the new one.
    finishRun();
    run_ = run;
    runAt_ = at;
    bytes_.clear();
    syns_ = 0;
}

void WireTrace::finishRun() {
    // A run the limit refuses is dropped unwritten and counted in notWritten_.
    if (run_ != Run::None && !mayWrite()) run_ = Run::None;
    // For example, three SYN bytes give "SYN ×3  16".
    if (run_ == Run::Syn) line(runAt_, "<-", "SYN ×" + std::to_string(syns_) + "  16");
    if (run_ == Run::Frame) line(runAt_, "<-", frameBody(bytes_, kAnswerBase));
    if (run_ == Run::Stray) line(runAt_, "<-", "вне кадра  " + HexOf(bytes_));
    run_ = Run::None;
}

// A frame takes every byte up to its 0x03 except a new 0x01 or a NAK; outside frames SYN bytes
// make runs and the rest one line of stray bytes.
void WireTrace::sendByte(std::uint8_t byte, Clock::time_point at) {
    // For example, 16 16 01 2B … 03 gives a "SYN ×2" line and then one frame line. A new 0x01 in
    // the middle of a frame ends the cut frame, which is written as it stands.
    const bool breaksFrame = byte == kFrameStart || byte == kNak;
    if (run_ == Run::Frame && !breaksFrame) {
        bytes_.push_back(byte);
        if (byte == kFrameEnd) finishRun();
    } else if (byte == kNak) {
        finishRun();
        if (mayWrite()) line(at, "<-", "NAK  15");
    } else if (byte == kSyn) {
        if (run_ != Run::Syn) begin(Run::Syn, at);
        ++syns_;
    } else {
        const Run run = byte == kFrameStart ? Run::Frame : Run::Stray;
        // A 0x01 always starts a fresh frame, even right after another one. Stray bytes add to a
        // stray run that is already going.
        if (run_ != run || run == Run::Frame) begin(run, at);
        bytes_.push_back(byte);
    }
}

void WireTrace::ended(const Ending& ending, Clock::time_point at) {
    std::lock_guard lock(mutex_);
    finishRun();
    // This line is written even when it goes over the limit.
    if (notWritten_) line(at, "<-", "пропущено строк обмена: " + std::to_string(notWritten_));
    std::string flags;
    switch (ending.kind) {
        case Ending::Kind::Answered:
            flags = StatusFlagNames(ending.status);
            break;
        case Ending::Kind::Nak:
            flags = "rfNak";
            break;
        case Ending::Kind::BadChecksum:
            flags = "rfChecksumError";
            break;
        // A silent printer and a garbled answer both end as rfTimeout.
        case Ending::Kind::Silent:
        case Ending::Kind::Garbled:
            flags = "rfTimeout";
            break;
    }
    std::string body = Command(command_) + "  конец  " + (flags.empty() ? "без флагов" : flags);
    if (withTimes_) {
        char duration[32];
        // The time is counted from the request's arrival; for example, 12345 µs gives "  12.3 мс".
        const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(at - requestAt_);
        std::snprintf(duration, sizeof duration, "  %.1f мс",
                      static_cast<double>(micro.count()) / 1000.0);
        body += duration;
    }
    line(at, "==", body);
}

}  // namespace emulator
