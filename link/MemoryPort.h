#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "SerialPort.h"

// What the far end of an in-memory line does. Tests and the fuzzer script it: each write of a
// request takes the next scripted reply and makes it readable. An empty read returns at once, so
// timeouts cost no time; the line adds up how long each would have waited on a real one.
struct MemoryLine {
    // One step of what the port reads: a byte, an empty read, a line error, or the line gone.
    struct Event {
        enum class Kind { Byte, Silence, Error, Lost } kind;
        std::uint8_t byte;
    };
    using Reply = std::vector<Event>;

    std::vector<std::uint8_t> written;  // everything written, in order
    std::vector<std::size_t> writes;    // size of each write
    std::deque<Reply> replies;          // replies still to give, one per write
    // When no scripted reply is left: makes the reply to what was just written.
    std::function<Reply(const std::vector<std::uint8_t>& request)> responder;
    std::deque<Event> incoming;  // what the port reads next
    std::chrono::milliseconds readTimeout{100};   // as the link last set it
    std::chrono::milliseconds silentWaited{0};  // the read timeouts of all empty reads so far
    int purges = 0;
    int flushes = 0;
    bool closed = false;
    bool failClose = false;

    // Queues a reply made of these bytes.
    void reply(const std::vector<std::uint8_t>& bytes);
    void reply(Reply events) { replies.push_back(std::move(events)); }
    static Event byte(std::uint8_t value) { return {Event::Kind::Byte, value}; }
    static Event silence() { return {Event::Kind::Silence, 0}; }
    static Event error() { return {Event::Kind::Error, 0}; }
    static Event lost() { return {Event::Kind::Lost, 0}; }
};

class MemoryPort final : public SerialPort {
  public:
    explicit MemoryPort(std::shared_ptr<MemoryLine> line) : line_(std::move(line)) {}

    ReadStatus readByte(std::uint8_t& byte) override;
    void write(const std::uint8_t* bytes, std::size_t count) override;
    void purge() override;
    void setReadTimeout(std::chrono::milliseconds timeout) override { line_->readTimeout = timeout; }
    void flush() override { ++line_->flushes; }
    bool close() override;

  private:
    std::shared_ptr<MemoryLine> line_;
};
