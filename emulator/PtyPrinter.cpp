/*
 * Serves a VirtualPrinter on a pseudo-terminal. start opens the master side, opens the slave in
 * raw mode and a wake pipe, then runs serve on a thread; serve splits the incoming bytes into
 * stray noise and frames and hands each frame to answer. react journals the request under mutex_
 * and then either applies a queued line fault (NAK or silence) or executes the command, taking one
 * copy of the faults and clearing the one-shot ones. answer then sends SYN for the command's
 * duration, builds the reply, distorts it as those faults ask and writes it. The public accessors
 * all take mutex_, and stopServing joins the thread before it closes any descriptor.
 */
#include "PtyPrinter.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace emulator {

namespace {

// Gap between SYN bytes while a command is running.
constexpr auto kSynInterval = std::chrono::milliseconds(60);

// Raw mode passes bytes through without echo, line editing or translation; if the settings cannot
// be read, the terminal is left as it is.
void MakeRaw(int descriptor) {
    termios settings{};
    if (tcgetattr(descriptor, &settings) != 0) return;
    cfmakeraw(&settings);
    tcsetattr(descriptor, TCSANOW, &settings);
}

// Setting the descriptor to -1 makes a second close do nothing.
void CloseDescriptor(int& descriptor) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
}

// Example for a 10-byte frame: DropBytes removes the bytes at indices 5 and 6, StrayStart inserts
// 0x01 at index 5, and EarlyEnd inserts 0x03 at index 5 whatever the length.
Bytes Garbled(Bytes frame, Garble garble) {
    const std::size_t middle = frame.size() / 2;
    switch (garble) {
        case Garble::DropBytes:
            frame.erase(frame.begin() + static_cast<long>(middle),
                        frame.begin() + static_cast<long>(middle) + 2);
            break;
        case Garble::StrayStart:
            frame.insert(frame.begin() + static_cast<long>(middle), 0x01);
            break;
        case Garble::EarlyEnd:
            frame.insert(frame.begin() + 5, 0x03);
            break;
        case Garble::None:
            break;
    }
    return frame;
}

}  // namespace

PtyPrinter::PtyPrinter(Options options)
    : options_(options), printer_(options.fast ? Durations::Fast() : Durations{}) {
    printer_.setWindows1251Mode(options.windows1251);
}

PtyPrinter::~PtyPrinter() {
    stopServing();
}

bool PtyPrinter::start() {
    std::lock_guard lock(mutex_);
    // The master is opened non-blocking because serve waits for data with poll, not read.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        error_ = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        CloseDescriptor(master_);
        return false;
    }
    path_ = ptsname(master_);
    // Keeping the slave open here stops the master from reporting a hang-up when a client closes
    // its side; failing to open it is not fatal.
    slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ >= 0) MakeRaw(slave_);
    // The wake pipe lets stopServing interrupt a poll that is waiting.
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        error_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    // stop_ is cleared before the thread starts, so replug can restart after stopServing.
    stop_ = false;
    thread_ = std::thread([this] { serve(); });
    return true;
}

std::string PtyPrinter::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::string PtyPrinter::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void PtyPrinter::stopServing() {
    // The order matters: set stop_, write to the pipe, join, and only then close the descriptors;
    // the join runs without the lock because serve takes mutex_ in react.
    stop_ = true;
    if (wake_[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t ignored = ::write(wake_[1], &byte, 1);
    }
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    CloseDescriptor(master_);
    CloseDescriptor(slave_);
    CloseDescriptor(wake_[0]);
    CloseDescriptor(wake_[1]);
}

void PtyPrinter::hangUp() {
    stopServing();
    std::lock_guard lock(mutex_);
    // path() answers empty until start runs again.
    path_.clear();
}

bool PtyPrinter::replug() {
    stopServing();
    return start();
}

void PtyPrinter::withFaults(const std::function<void(LineFaults&)>& change) {
    std::lock_guard lock(mutex_);
    change(faults_);
}

void PtyPrinter::withPrinter(const std::function<void(VirtualPrinter&)>& use) {
    std::lock_guard lock(mutex_);
    use(printer_);
}

void PtyPrinter::setFast(bool fast) {
    std::lock_guard lock(mutex_);
    options_.fast = fast;
    printer_.setDurations(fast ? Durations::Fast() : Durations{});
}

std::vector<JournalEntry> PtyPrinter::journal() const {
    std::lock_guard lock(mutex_);
    // Copies the journal out under the lock, so callers never see it change.
    return {journal_.begin(), journal_.end()};
}

void PtyPrinter::clearJournal() {
    std::lock_guard lock(mutex_);
    journal_.clear();
}

void PtyPrinter::setRequestObserver(std::function<void(const JournalEntry&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void PtyPrinter::setWireTrace(std::shared_ptr<WireTrace> trace) {
    std::lock_guard lock(mutex_);
    wireTrace_ = std::move(trace);
}

std::shared_ptr<WireTrace> PtyPrinter::wireTrace() const {
    std::lock_guard lock(mutex_);
    return wireTrace_;
}

void PtyPrinter::traceEnd(const Reaction& reaction) {
    // Does nothing without a trace; otherwise the status is always copied, and the kind follows
    // the reaction and its faults.
    const std::shared_ptr<WireTrace> trace = wireTrace();
    if (!trace) return;
    using Kind = WireTrace::Ending::Kind;
    WireTrace::Ending ending;
    ending.status = reaction.status;
    if (reaction.kind == Reaction::Kind::Nak) ending.kind = Kind::Nak;
    if (reaction.kind == Reaction::Kind::Silent) ending.kind = Kind::Silent;
    if (reaction.kind == Reaction::Kind::Answer) {
        const LineFaults& faults = reaction.faults;
        // An 0x03 inside the data ends the frame early: it fails the checksum. Lost bytes or a
        // second 0x01 leave no whole frame at all.
        if (faults.badChecksumNext > 0 || faults.garbleNext == Garble::EarlyEnd)
            ending.kind = Kind::BadChecksum;
        else if (faults.garbleNext != Garble::None)
            ending.kind = Kind::Garbled;
    }
    trace->ended(ending, WireTrace::Clock::now());
}

void PtyPrinter::serve() {
    RequestParser parser;
    std::uint8_t buffer[256];
    while (!stop_) {
        pollfd watched[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        // The 200 ms timeout makes the loop check stop_ again even when nothing arrives.
        if (poll(watched, 2, 200) <= 0) continue;
        // Any byte on the wake pipe ends serving.
        if (watched[1].revents) break;
        if (watched[0].revents & (POLLHUP | POLLERR)) {
            // Nobody holds the other side (cannot last while our own slave is open).
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // A failed read gives -1, and then the loop below does not run.
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        Bytes stray;  // what came between frames: noise, or text that never belonged on the line
        for (ssize_t i = 0; i < count && !stop_; ++i) {
            if (parser.outsideFrame(buffer[i])) {
                stray.push_back(buffer[i]);
                continue;
            }
            // Stray bytes are flushed before the first byte of a frame, so the trace keeps them in
            // wire order.
            traceStray(stray);
            if (std::optional<ParsedFrame> frame = parser.feed(buffer[i])) answer(*frame);
        }
        traceStray(stray);
    }
}

void PtyPrinter::traceStray(Bytes& bytes) {
    if (bytes.empty()) return;
    if (const std::shared_ptr<WireTrace> trace = wireTrace())
        trace->receivedStray(bytes, WireTrace::Clock::now());
    bytes.clear();
}

void PtyPrinter::answer(const ParsedFrame& frame) {
    if (const std::shared_ptr<WireTrace> trace = wireTrace()) {
        bool windows1251 = false;
        // The mode is read under its own lock, before react takes the lock again.
        withPrinter([&](VirtualPrinter& p) { windows1251 = p.windows1251Mode(); });
        trace->received(frame.raw, windows1251, WireTrace::Clock::now());
    }
    const Reaction reaction = react(frame);
    // A Silent reaction writes nothing at all, so the sender sees a timeout.
    if (reaction.kind == Reaction::Kind::Nak) writeBytes({kNak});
    if (reaction.kind != Reaction::Kind::Answer) {
        traceEnd(reaction);
        return;
    }
    const LineFaults& faults = reaction.faults;
    // SYN runs for the command's duration plus synFor and slowBy, then for as long as synForever
    // stays set.
    sendSynFor(std::chrono::milliseconds(reaction.result.durationMs) + faults.synFor +
               faults.slowBy);
    sendSynUntilCleared();
    Bytes reply = BuildAnswer(faults.sequenceNext.value_or(frame.request.sequence),
                              faults.commandNext.value_or(frame.request.command),
                              reaction.result.data, reaction.status);
    // The second-to-last byte has its lowest bit flipped before any garbling is applied.
    if (faults.badChecksumNext > 0) reply[reply.size() - 2] ^= 0x01;
    reply = Garbled(std::move(reply), faults.garbleNext);
    reply.insert(reply.end(), faults.trailingNext.begin(), faults.trailingNext.end());
    writeBytes(reply);
    traceEnd(reaction);
    // react never resets copyAfter, so every answer is repeated until the fault is changed through
    // withFaults.
    if (faults.copyAfter) {
        std::this_thread::sleep_for(*faults.copyAfter);
        writeBytes(reply);
    }
}

// Under the lock: notes the request, and either lets a fault answer it or carries it out,
// taking the faults meant for this one answer.
PtyPrinter::Reaction PtyPrinter::react(const ParsedFrame& frame) {
    std::lock_guard lock(mutex_);
    JournalEntry entry{frame.raw, frame.valid, frame.request.sequence, frame.request.command,
                       printer_.fromLine(frame.request.data)};
    journal_.push_back(entry);
    if (journal_.size() > kJournalEntries) journal_.pop_front();
    if (observer_) observer_(entry);
    Reaction reaction;
    // Invalid frames and nakCommand are NAKed without using up any counter, and silentNext is
    // checked before nakNext.
    if (!frame.valid || faults_.nakCommand == frame.request.command) {
        reaction.kind = Reaction::Kind::Nak;
    } else if (faults_.silentNext > 0) {
        --faults_.silentNext;
        reaction.kind = Reaction::Kind::Silent;
    } else if (faults_.nakNext > 0) {
        --faults_.nakNext;
        reaction.kind = Reaction::Kind::Nak;
    } else {
        reaction.result = printer_.execute(frame.request.command, entry.data);
        reaction.status = printer_.status(reaction.result);
        reaction.result.data = printer_.toLine(reaction.result.data);
        // badChecksumNext counts down, so 3 corrupts three answers in a row; garbling, trailing
        // bytes, synFor and the overrides last for one answer only.
        reaction.faults = faults_;
        faults_.badChecksumNext = std::max(0, faults_.badChecksumNext - 1);
        faults_.garbleNext = Garble::None;
        faults_.trailingNext.clear();
        faults_.synFor = std::chrono::milliseconds(0);
        faults_.sequenceNext.reset();
        faults_.commandNext.reset();
    }
    return reaction;
}

void PtyPrinter::sendSynFor(std::chrono::milliseconds duration) {
    // Example: for 150 ms, SYN goes out at 60 and 120 ms, and the last 30 ms sleep ends at the
    // deadline without one.
    const auto end = std::chrono::steady_clock::now() + duration;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        std::this_thread::sleep_for(std::min(left, kSynInterval));
        if (std::chrono::steady_clock::now() < end) writeBytes({kSyn});
    }
}

void PtyPrinter::sendSynUntilCleared() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // The flag is checked under the lock on each round, so clearing synForever through
            // withFaults lets the answer go.
            if (!faults_.synForever || stop_) return;
        }
        writeBytes({kSyn});
        std::this_thread::sleep_for(kSynInterval);
    }
}

// A full terminal buffer drops what does not fit, as a line with nobody listening does.
void PtyPrinter::writeBytes(const Bytes& bytes) {
    if (const std::shared_ptr<WireTrace> trace = wireTrace())
        trace->sent(bytes, WireTrace::Clock::now());
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(master_, bytes.data() + done, bytes.size() - done);
        // Stops at the first write that fails or writes nothing; the rest of the bytes are
        // dropped.
        if (written <= 0) return;
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace emulator
