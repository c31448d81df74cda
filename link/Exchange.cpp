#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>

#include "CodePage.h"
#include "FinishAnswer.h"
#include "Link.h"
#include "LinkState.h"
#include "PostedMessages.h"
#include "Receiver.h"
#include "RequestFrame.h"

namespace {

constexpr auto kWaitHookInterval = std::chrono::milliseconds(50);
// A line that never goes quiet after a complete answer (noise, a NAK storm, SYN) is read for at
// most this long before the answer is taken as it stands.
constexpr auto kLongestDrain = std::chrono::seconds(1);

// Counted for the whole program, not per link: a signal reaches whichever thread it lands on,
// and every link that waits must see it. Each link answers each request once.
std::atomic<std::uint32_t> g_abandonRequests{0};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "asked from a signal handler");

// Whether an abandon was asked that this link has not answered yet; answers it.
bool TakeAbandonRequest(LinkState& link) {
    const std::uint32_t asked = g_abandonRequests.load();
    if (asked == link.abandonsAnswered) return false;
    link.abandonsAnswered = asked;
    return true;
}

void PrepareExchange(LinkState& link, int message, int command, const char* data,
                     WindowHandle window) {
    std::strcpy(link.sentData, data);
    link.currentCommand = command;
    link.record.Msg = message;
    link.record.Cmd = command;
    ++link.sequenceCounter;
    link.flagAccumulator = 0;
    link.fieldCount = 0;
    std::memset(link.receiver.status, 0, sizeof link.receiver.status);
    link.targetWindow = window;
}

std::size_t TranslateForSending(const LinkState& link, const char* data, std::uint8_t* out) {
    const CodePageTable& table = SendTable();
    std::size_t size = 0;
    for (; data[size]; ++size) {
        const auto byte = static_cast<std::uint8_t>(data[size]);
        out[size] = link.passThrough ? byte : table[byte];
    }
    return size;
}

void SetReadTimeout(LinkState& link, std::chrono::milliseconds timeout) {
    if (link.port) link.port->setReadTimeout(timeout);
}

// Bytes waiting before a request came after an earlier exchange had ended: an answer later than
// its drain, a copy a USB adapter delivers late. They are read and traced as late bytes of that
// exchange rather than purged unseen (quick turnaround).
void DrainLateBytes(LinkState& link) {
    using Clock = std::chrono::steady_clock;
    if (!link.port) return;
    SetReadTimeout(link, std::chrono::milliseconds(0));
    const auto until = Clock::now() + kLongestDrain;
    bool drained = false;
    std::uint8_t byte = 0;
    while (Clock::now() < until && link.port->readByte(byte) == SerialPort::ReadStatus::Byte) {
        drained = true;
        if (link.observer) link.observer->byteReceived(byte, ExchangeObserver::Clock::now());
    }
    if (drained && link.observer) link.observer->lateBytesDrained(ExchangeObserver::Clock::now());
}

void SendRequest(LinkState& link, const std::uint8_t* data, std::size_t size) {
    std::uint8_t frame[kMaxRequestData + kRequestEnvelope];
    const std::size_t length =
        BuildRequestFrame(link.sequenceCounter, link.currentCommand, data, size, frame);
    if (link.quickTurnaround) DrainLateBytes(link);
    if (link.port) {
        link.port->flush();
        link.port->purge();
        link.port->write(frame, length);
    }
    if (link.observer)
        link.observer->requestWritten(frame, length, link.passThrough,
                                      ExchangeObserver::Clock::now());
}

// Reads until an answer or a NAK has ended the wait and the line has gone quiet, or until
// kSilenceLimit empty reads in a row. With `quick`, the line counts as quiet after one short
// read once the wait has ended; bytes still coming go to the receiver all the same. With `quick`
// too, a whole answer frame with another sequence number than the request's is a late answer to
// an earlier request: it is passed over and the wait goes on.
void ReceiveAnswer(LinkState& link, bool quick) {
    using Clock = std::chrono::steady_clock;
    link.receiver.silenceCount = 0;
    SetReadTimeout(link, kReadTimeout);
    bool draining = false;
    std::optional<Clock::time_point> answerEnded;
    for (;;) {
        // Timed across exchanges, so a long chain of short ones lets the window paint too.
        if (link.waitHook && Clock::now() - link.lastWaitHook >= kWaitHookInterval) {
            link.waitHook();
            link.lastWaitHook = Clock::now();
        }
        if (TakeAbandonRequest(link)) return;  // by the person, from the wait hook or a signal
        if (ReceiveByte() == 1) {
            if (link.linkIdle != 1) continue;
            if (quick && !answerEnded && LateAnswerEnded()) {
                ForgetLateAnswer();
                if (link.observer) link.observer->lateBytesDrained(ExchangeObserver::Clock::now());
                continue;
            }
            if (!answerEnded) answerEnded = Clock::now();
            if (quick && !draining) {
                draining = true;
                SetReadTimeout(link, kQuickDrainTimeout);
            }
            if (Clock::now() - *answerEnded >= kLongestDrain) return;
            continue;
        }
        if (link.linkIdle == 1) return;
        if (++link.receiver.silenceCount >= kSilenceLimit) return;
    }
}

// Why the link cannot take this exchange now, or nothing when it can.
std::optional<std::string> LinkRefusal(const LinkState& link, const char* data) {
    if (link.linkIdle == 0) return link.port ? "идет обмен с регистратором" : "порт не открыт";
    const std::size_t size = std::strlen(data);
    if (size > kMaxRequestData)
        return "данные длиннее " + std::to_string(kMaxRequestData) + " байт (" +
               std::to_string(size) + ")";
    return std::nullopt;
}

void Deliver(LinkState& link) {
    if (link.storedCallback) {
        link.storedCallback(link.record);
        return;
    }
    PostLinkMessage({link.targetWindow, kLinkResultMessage,
                     static_cast<std::uintptr_t>(link.currentCommand), &link.record});
}

}  // namespace

std::uint8_t SetPassThrough(std::uint8_t flag) {
    Link().passThrough = flag;
    return flag;
}

std::uint8_t PassThrough() {
    return Link().passThrough;
}

const RetData& LastRetData() {
    return Link().record;
}

void SetWaitHook(void (*hook)()) {
    Link().waitHook = hook;
}

void SetExchangeObserver(ExchangeObserver* observer) {
    Link().observer = observer;
}

void SetQuickTurnaround(bool on) {
    Link().quickTurnaround = on;
}

bool QuickTurnaround() {
    return Link().quickTurnaround;
}

void AbandonExchange() {
    g_abandonRequests.fetch_add(1);
}

std::uint32_t AbandonRequests() {
    return g_abandonRequests.load();
}

std::chrono::milliseconds ExchangeWaited() {
    const LinkState& link = Link();
    if (link.linkIdle != 0) return std::chrono::milliseconds(0);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 link.exchangeStarted);
}

int ExecuteCommand(WindowHandle window, int message, int command, const char* data) {
    LinkState& link = Link();
    if (data == nullptr) data = "";
    if (const std::optional<std::string> reason = LinkRefusal(link, data))
        return RefuseCommand(window, link.storedCallback, message, command, data, *reason);

    PrepareExchange(link, message, command, data, window);
    std::uint8_t translated[kMaxRequestData];
    const std::size_t size = TranslateForSending(link, data, translated);
    link.linkIdle = 0;
    link.receiver.errorCode = 0;
    link.receiver.frameMismatch = false;
    link.receiver.answerData[0] = 0;
    const auto started = ExchangeObserver::Clock::now();
    SendRequest(link, translated, size);

    link.exchangeStarted = std::chrono::steady_clock::now();
    ReceiveAnswer(link, link.quickTurnaround);
    FinishAnswer();
    link.linkIdle = 1;
    if (link.observer) {
        const auto ended = ExchangeObserver::Clock::now();
        link.observer->exchangeEnded(link.record, ended - started, ended);
    }
    Deliver(link);
    return 0;
}

int ExecuteCommandWithCallback(ResultCallback callback, int message, int command,
                               const char* data) {
    // Refused while another exchange runs: that exchange's result still goes where it should.
    if (Link().linkIdle == 0)
        return RefuseCommand(0, callback, message, command, data, *LinkRefusal(Link(), ""));
    Link().storedCallback = callback;
    return ExecuteCommand(0, message, command, data);
}

int SendCommand(WindowHandle window, ResultCallback callback, int message, int command,
                const char* data) {
    if (window != 0) return ExecuteCommand(window, message, command, data);
    return ExecuteCommandWithCallback(callback, message, command, data);
}
