/*
 * Plays the far end from a shared MemoryLine. A write records the bytes and moves the next reply
 * into the incoming queue, and each read takes one event from that queue. The test keeps its own
 * handle to the line, so it can inspect written, writes, purges and silentWaited after the link
 * has run.
 */
#include "MemoryPort.h"

void MemoryLine::reply(const std::vector<std::uint8_t>& bytes) {
    Reply events;
    events.reserve(bytes.size());
    for (std::uint8_t value : bytes) events.push_back(byte(value));
    replies.push_back(std::move(events));
}

SerialPort::ReadStatus MemoryPort::readByte(std::uint8_t& byte) {
    if (line_->closed || line_->incoming.empty()) {
        // An empty or closed line answers at once but charges a whole read timeout, so 50 empty
        // reads at 100 ms add 5000 ms.
        line_->silentWaited += line_->readTimeout;
        return ReadStatus::Nothing;
    }
    const MemoryLine::Event event = line_->incoming.front();
    line_->incoming.pop_front();
    switch (event.kind) {
        case MemoryLine::Event::Kind::Byte:
            byte = event.byte;
            return ReadStatus::Byte;
        case MemoryLine::Event::Kind::Error:
            return ReadStatus::Error;
        case MemoryLine::Event::Kind::Lost:
            return ReadStatus::Lost;
        case MemoryLine::Event::Kind::Silence:
            break;
    }
    // A scripted Silence is consumed like an empty read and charged the same.
    line_->silentWaited += line_->readTimeout;
    return ReadStatus::Nothing;
}

void MemoryPort::write(const std::uint8_t* bytes, std::size_t count) {
    // A write to a closed line is dropped and queues no reply.
    if (line_->closed) return;
    line_->written.insert(line_->written.end(), bytes, bytes + count);
    line_->writes.push_back(count);
    // The responder is asked only when no scripted reply is queued. Its reply goes after any bytes
    // still unread, which therefore arrive first as late bytes.
    if (line_->replies.empty() && line_->responder)
        line_->replies.push_back(line_->responder(std::vector<std::uint8_t>(bytes, bytes + count)));
    if (line_->replies.empty()) return;
    for (const MemoryLine::Event& event : line_->replies.front()) line_->incoming.push_back(event);
    line_->replies.pop_front();
}

void MemoryPort::purge() {
    ++line_->purges;
    // Discards only what is readable now; replies still queued for later writes stay.
    line_->incoming.clear();
}

bool MemoryPort::close() {
    if (line_->failClose) return false;
    line_->closed = true;
    return true;
}
