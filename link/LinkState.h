#pragma once

// The link's module-wide state, one per thread (see Link()). Internal to the link; tests and the
// fuzzer look inside.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "ExchangeObserver.h"
#include "RetData.h"
#include "SerialPort.h"

// Link error codes the receiver and FinishAnswer note for the exchange in progress.
enum : std::uint8_t {
    kNakReceived = 0x01,
    kEndedEarly = 0x02,
    kChecksumMismatch = 0x04,
    kStrayEnd = 0x08,  // an 0x03 ended the wait before any frame had begun
};

constexpr int kAnswerDataSize = 300;
constexpr int kAnswerCopySize = 128;
constexpr int kSentDataSize = 600;
constexpr int kSilenceLimit = 50;  // empty reads of 100 ms before an exchange is given up
// How long one read waits: for the answer, and, with the quick turnaround, for bytes after it.
constexpr std::chrono::milliseconds kReadTimeout{100};
constexpr std::chrono::milliseconds kQuickDrainTimeout{5};

struct ReceiverState {
    std::int8_t state = 0;
    std::uint8_t lastByte = 0;
    std::uint8_t counter = 0;
    std::uint8_t expectedLength = 0;
    std::uint32_t runningSum = 0;
    std::uint32_t receivedChecksum = 0;
    std::uint8_t answerSeq = 0;
    std::uint8_t answerCmd = 0;
    std::uint8_t status[6] = {};
    char answerData[kAnswerDataSize] = {};
    std::uint8_t errorCode = 0;
    bool frameMismatch = false;  // the last frame ended with a checksum that differs
    int silenceCount = 0;
};

// How many times AbandonExchange() has been asked since the program started.
std::uint32_t AbandonRequests();

struct LinkState {
    std::unique_ptr<SerialPort> port;  // none: closed, or the last open failed
    std::uint8_t linkIdle = 0;         // 1 = no exchange in progress; 0 until the first open
    std::uint8_t sequenceCounter = 0;
    std::uint8_t passThrough = 1;
    char sentData[kSentDataSize] = {};
    int currentCommand = 0;
    WindowHandle targetWindow = 0;
    ResultCallback storedCallback = nullptr;
    std::uint32_t flagAccumulator = 0;
    int fieldCount = 0;
    char answerCopy[kAnswerCopySize + 1] = {};
    ReceiverState receiver;
    RetData record{};
    RetData refusal{};          // the record delivered for the last refused call
    std::string refusedData;    // its data field, as the caller gave it
    std::string refusalReason;  // why it was not sent (UTF-8)
    bool portLost = false;      // the port was found gone and closed; cleared by the next open
    void (*waitHook)() = nullptr;
    std::chrono::steady_clock::time_point lastWaitHook{};
    ExchangeObserver* observer = nullptr;
    bool quickTurnaround = false;
    std::chrono::steady_clock::time_point exchangeStarted{};
    // AbandonRequests() as this link last answered it: a request made before the link existed
    // is no request to it.
    std::uint32_t abandonsAnswered = AbandonRequests();
};

LinkState& Link();

// The port is gone (a read found it hung up): closes it and marks it lost, so the exchange in
// progress and every one after it until the next open end at once as a timeout.
void NotePortLost();
