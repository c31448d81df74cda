#include "FinishAnswer.h"

#include <cstring>

#include "CodePage.h"
#include "Link.h"
#include "LinkState.h"

namespace {

struct StatusBit {
    int byte;
    std::uint8_t mask;
    std::uint32_t flag;
};

// Status bits that raise a flag. S4 bit 3 (room for only 50 Z reports) raises none.
constexpr StatusBit kStatusFlags[] = {
    {0, 0x01, rfSyntaxError},
    {0, 0x02, rfInvalidCommand},
    {0, 0x04, rfClockNotSet},
    {0, 0x10, rfPrinterFault},
    {0, 0x20, rfGeneralError},
    {1, 0x01, rfOverflow},
    {1, 0x02, rfNotAllowed},
    {1, 0x04, rfRamReset},
    {1, 0x08, rfRefundOpen},
    {1, 0x10, rfRamDestroyed},
    {1, 0x20, rfCoverOpen},
    {2, 0x01, rfPaperOut},
    {2, 0x08, rfFiscalReceiptOpen},
    {2, 0x20, rfNonFiscalReceiptOpen},
    {4, 0x01, rfFmWriteError},
    {4, 0x04, rfNoFiscalMemory},
    {4, 0x10, rfFmFull},
    {4, 0x20, rfFmGeneralError},
    {5, 0x01, rfFmReadOnly},
    {5, 0x02, rfFmFormatted},
    {5, 0x04, rfFmLastRecordError},
    {5, 0x08, rfFiscalized},
    {5, 0x10, rfTaxRatesSet},
    {5, 0x20, rfNumbersProgrammed},
};

std::uint32_t StatusFlags(const std::uint8_t (&status)[6]) {
    std::uint32_t flags = 0;
    for (const StatusBit& bit : kStatusFlags)
        if (status[bit.byte] & bit.mask) flags |= bit.flag;
    return flags;
}

std::uint32_t ResultFlags(const LinkState& link) {
    const ReceiverState& r = link.receiver;
    if (link.linkIdle == 0) return rfTimeout;
    if (r.errorCode & kNakReceived) return rfNak;
    if (r.errorCode & kChecksumMismatch) return rfChecksumError;
    return StatusFlags(r.status);
}

void TranslateBack(char* data) {
    const CodePageTable& table = ReceiveTable();
    for (; *data; ++data) *data = static_cast<char>(table[static_cast<std::uint8_t>(*data)]);
}

// Answers whose layout needs a comma where the printer puts none.
void FixUp(int command, char* data) {
    const std::size_t length = std::strlen(data);
    if (length <= 1) return;
    switch (command) {
        case 50:
        case 53:  // a letter followed by digits: letter, comma, digits
            std::memmove(data + 2, data + 1, length);  // the terminator moves too
            data[1] = ',';
            break;
        case 62:  // "DD-MM-YY HH:MM:SS": the blank between date and time
            if (length > 8) data[8] = ',';
            break;
        case 90:
            for (std::size_t i = 0; i < length && i < 20; ++i)
                if (data[i] == ' ') data[i] = ',';
            break;
        default:
            break;
    }
}

// Splits at commas; past the last of the 20 fields the commas stay in its text.
int SplitFields(char* data, const char* (&fields)[20]) {
    if (*data == 0) return 0;
    int count = 0;
    fields[0] = data;
    for (char* c = data; *c && count < 19; ++c) {
        if (*c != ',') continue;
        *c = 0;
        fields[++count] = c + 1;
    }
    return count + 1;
}

}  // namespace

void FinishAnswer() {
    LinkState& link = Link();
    ReceiverState& r = link.receiver;
    // A frame closed by an 0x03 before its checksum was complete can never be whole, even when
    // the partial checksum happens to match.
    if (link.linkIdle == 1 && (r.frameMismatch || (r.errorCode & kEndedEarly)))
        r.errorCode |= kChecksumMismatch;
    RetData& record = link.record;
    link.flagAccumulator = ResultFlags(link);
    // Without a complete answer frame (silence, or a NAK) the bytes of a frame begun or cut short
    // are no answer: no data, no status bytes.
    const bool noAnswerFrame = link.flagAccumulator & (rfTimeout | rfNak);
    if (noAnswerFrame) r.answerData[0] = 0;
    for (int i = 0; i < 6; ++i) record.StatusBytes[i] = noAnswerFrame ? 0 : r.status[i] & 0x7F;
    if (!link.passThrough) TranslateBack(r.answerData);
    // The record's Answer keeps the first kAnswerCopySize characters; longer answers are cut.
    const std::size_t copied = strnlen(r.answerData, kAnswerCopySize);
    std::memcpy(link.answerCopy, r.answerData, copied);
    link.answerCopy[copied] = 0;
    FixUp(link.currentCommand, r.answerData);
    record.Flags = link.flagAccumulator;
    record.CmdName = CommandName(link.currentCommand);
    record.SentData = link.sentData;
    record.Answer = link.answerCopy;
    link.fieldCount = SplitFields(r.answerData, record.Fields);
    record.NumFields = link.fieldCount;
}
