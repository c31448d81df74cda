#include "Receiver.h"

#include <cstring>

#include "LinkState.h"
#include "RequestFrame.h"

namespace {

ReceiverState& R() {
    return Link().receiver;
}

void HandleIdle() {
    if (R().lastByte == 0x01) {
        R().state = 1;
        // A new frame: whatever cut the previous one short no longer counts against this one,
        // and after a stray 0x03 the wait goes on for this frame.
        if (R().errorCode & kStrayEnd) Link().linkIdle = 0;
        R().errorCode &= static_cast<std::uint8_t>(~(kEndedEarly | kStrayEnd));
        R().frameMismatch = false;
    }
    R().runningSum = 0;
}

void HandleLength() {
    const std::uint8_t b = R().lastByte;
    if (b < 0x2B) {
        R().state = 0;
        return;
    }
    R().expectedLength = static_cast<std::uint8_t>(b - 0x2B);
    R().runningSum += b;
    R().state = 2;
}

void HandleSequence() {
    const std::uint8_t b = R().lastByte;
    if (b < 0x20) {
        R().state = 0;
        return;
    }
    R().answerSeq = static_cast<std::uint8_t>(b - 0x20);
    R().runningSum += b;
    R().state = 3;
}

void HandleCommand() {
    R().answerCmd = R().lastByte;
    R().counter = 0;
    R().answerData[0] = 0;
    R().runningSum += R().lastByte;
    R().state = R().expectedLength == 0 ? 5 : 4;
}

void HandleData() {
    ReceiverState& r = R();
    if (r.counter < r.expectedLength) {
        r.answerData[r.counter++] = static_cast<char>(r.lastByte);
        r.runningSum += r.lastByte;
    }
    // Kept terminated after every byte, so a frame cut short holds just what arrived.
    r.answerData[r.counter] = 0;
    if (r.counter == r.expectedLength) r.state = 5;
}

void HandleSeparator() {
    if (R().lastByte != 0x04) {
        R().state = 0;
        return;
    }
    R().counter = 0;
    R().runningSum += R().lastByte;
    R().state = 6;
}

void HandleStatus() {
    ReceiverState& r = R();
    if (r.counter < 6) {
        r.status[r.counter++] = r.lastByte;
        r.runningSum += r.lastByte;
    }
    if (r.counter == 6) r.state = 7;
}

void HandlePostamble() {
    if (R().lastByte != 0x05) {
        R().state = 0;
        return;
    }
    R().counter = 0;
    R().receivedChecksum = 0;
    R().runningSum += R().lastByte;
    R().state = 8;
}

void HandleChecksum() {
    ReceiverState& r = R();
    if (r.counter < 4) {
        r.receivedChecksum = r.receivedChecksum * 16 + (r.lastByte - 0x30u);
        ++r.counter;
    }
    if (r.counter == 4) r.state = 9;
}

void HandleEnd() {
    R().state = 0;
    if (R().lastByte != 0x03) return;
    // The verdict on the checksum is taken when the frame ends, so bytes that trail the frame
    // cannot spoil a good answer.
    R().frameMismatch = R().receivedChecksum != R().runningSum;
    Link().linkIdle = 1;
}

using StateHandler = void (*)();
constexpr StateHandler kHandlers[10] = {
    HandleIdle,      HandleLength, HandleSequence,  HandleCommand,  HandleData,
    HandleSeparator, HandleStatus, HandlePostamble, HandleChecksum, HandleEnd,
};

void RunHandler() {
    kHandlers[R().state]();
}

// True once the exchange has its verdict: a frame ended by its 0x03 (whole, or cut short by an
// early one) or a NAK. A lone 0x03 outside any frame ends the wait but decides nothing yet.
bool VerdictTaken() {
    return Link().linkIdle == 1 && !(R().errorCode & kStrayEnd);
}

}  // namespace

void ProcessByte(std::uint8_t byte) {
    ReceiverState& r = R();
    r.silenceCount = 0;
    // What trails the verdict on the line (the start of another frame, a NAK, noise) is drained
    // without effect, so nothing after the answer can rewrite its flags, data or status bytes.
    if (VerdictTaken()) return;
    r.lastByte = byte;
    switch (byte) {
        case 0x01:
            r.state = 0;
            break;
        case 0x03:
            if (r.state == 0) {
                if (Link().linkIdle == 1) return;  // a second stray 0x03
                r.errorCode = kEndedEarly | kStrayEnd;
            } else if (r.state != 9) {
                r.errorCode = kEndedEarly;
            }
            r.state = 9;
            break;
        case 0x15:
            r.state = 0;
            r.errorCode = kNakReceived;
            Link().linkIdle = 1;
            return;
        default:
            break;
    }
    RunHandler();
}

bool LateAnswerEnded() {
    const ReceiverState& r = R();
    if (Link().linkIdle != 1 || r.errorCode != 0 || r.frameMismatch) return false;
    return r.answerSeq + 0x20 != SequenceByte(Link().sequenceCounter);
}

void ForgetLateAnswer() {
    ReceiverState& r = R();
    r.state = 0;
    r.errorCode = 0;
    r.answerData[0] = 0;
    std::memset(r.status, 0, sizeof r.status);
    Link().linkIdle = 0;
}

void ProcessEmptyRead(bool lineError) {
    if (lineError) R().state = 0;
}

int ReceiveByte() {
    std::uint8_t byte = 0;
    SerialPort* port = Link().port.get();
    const SerialPort::ReadStatus status =
        port ? port->readByte(byte) : SerialPort::ReadStatus::Nothing;
    if (status == SerialPort::ReadStatus::Lost) NotePortLost();
    if (status != SerialPort::ReadStatus::Byte) {
        ProcessEmptyRead(status != SerialPort::ReadStatus::Nothing);
        return 0;
    }
    if (ExchangeObserver* observer = Link().observer)
        observer->byteReceived(byte, ExchangeObserver::Clock::now());
    ProcessByte(byte);
    return 1;
}
