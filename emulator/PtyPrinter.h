#pragma once

// The virtual printer on a pseudo-terminal: open the device path() like a serial port.
// It serves on a thread of its own until destroyed.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LineFaults.h"
#include "PrinterFrame.h"
#include "VirtualPrinter.h"
#include "WireTrace.h"

namespace emulator {

// One request as the printer received it.
struct JournalEntry {
    Bytes raw;           // the frame from 0x01 to 0x03
    bool valid = false;  // length and checksum were right
    std::uint8_t sequence = 0;
    std::uint8_t command = 0;
    std::string data;  // Windows-1251, after the printer's code page was undone
};

class PtyPrinter {
  public:
    struct Options {
        bool fast = false;         // every command takes no time
        bool windows1251 = false;  // switch Sw4 off: bytes as they are, no code page
    };

    explicit PtyPrinter(Options options);
    ~PtyPrinter();
    PtyPrinter(const PtyPrinter&) = delete;
    PtyPrinter& operator=(const PtyPrinter&) = delete;

    // Opens a new pseudo-terminal and serves on it. Returns false with error() set on failure.
    bool start();
    // The device to open, "/dev/pts/N"; empty while unplugged.
    std::string path() const;
    std::string error() const;

    // Closes the terminal, as an adapter pulled out: the tool's reads fail from now on.
    void hangUp();
    // A fresh terminal after a hang-up (the path changes). Returns false when none can be had.
    bool replug();

    // Runs `change` on the faults or the printer under the server's lock.
    void withFaults(const std::function<void(LineFaults&)>& change);
    void withPrinter(const std::function<void(VirtualPrinter&)>& use);
    void setFast(bool fast);

    // The last kJournalEntries requests received, oldest first.
    static constexpr std::size_t kJournalEntries = 1000;
    std::vector<JournalEntry> journal() const;
    void clearJournal();
    // Called on the server thread with every request received.
    void setRequestObserver(std::function<void(const JournalEntry&)> observer);
    // Writes every exchange on the wire to `trace` (nullptr: no more).
    void setWireTrace(std::shared_ptr<WireTrace> trace);

  private:
    // What the printer does with one request.
    struct Reaction {
        enum class Kind { Answer, Nak, Silent } kind = Kind::Answer;
        CommandResult result;
        StatusBytes status{};
        LineFaults faults;  // those that shape this answer
    };

    void serve();
    Reaction react(const ParsedFrame& frame);
    void stopServing();
    void answer(const ParsedFrame& frame);
    void sendSynFor(std::chrono::milliseconds duration);
    void sendSynUntilCleared();
    void writeBytes(const Bytes& bytes);
    std::shared_ptr<WireTrace> wireTrace() const;
    void traceEnd(const Reaction& reaction);
    // Traces bytes received outside any frame, if any, and forgets them.
    void traceStray(Bytes& bytes);

    Options options_;
    mutable std::mutex mutex_;
    VirtualPrinter printer_;
    LineFaults faults_;
    std::deque<JournalEntry> journal_;
    std::function<void(const JournalEntry&)> observer_;
    std::shared_ptr<WireTrace> wireTrace_;
    int master_ = -1;
    int slave_ = -1;  // held open so the line stays up while the tool is away
    int wake_[2] = {-1, -1};
    std::string path_;
    std::string error_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace emulator
