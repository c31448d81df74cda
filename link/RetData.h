#pragma once

#include <cstdint>

// The result of one exchange with the printer. The text pointers point into the link's own
// buffers and stay valid until the next exchange begins; a copy of the record shares them.
// All texts are Windows-1251 bytes.
struct RetData {
    int NumFields;                // number of answer fields; 0 when the answer is empty
    int Cmd;                      // command code of the exchange
    int Msg;                      // message number the caller passed
    std::uint32_t Flags;          // link result flags (rf... below)
    const char* CmdName;          // name of the command code
    const char* SentData;         // the data field as the caller gave it (untranslated)
    const char* Answer;           // answer data after translation, before splitting; <= 128 chars
    const char* Fields[20];       // answer fields 0 .. NumFields - 1
    std::uint8_t StatusBytes[6];  // S0 .. S5 with bit 7 cleared; all 0 without an answer frame
};

// Link result flags. The three link-level flags rfChecksumError, rfNak and rfTimeout exclude
// each other and every status flag.
enum : std::uint32_t {
    rfSyntaxError = 0x00000001,
    rfInvalidCommand = 0x00000002,
    rfClockNotSet = 0x00000004,
    rfPrinterFault = 0x00000008,
    rfOverflow = 0x00000010,
    rfNotAllowed = 0x00000020,
    rfRamReset = 0x00000040,
    rfRefundOpen = 0x00000080,
    rfRamDestroyed = 0x00000100,
    rfPaperOut = 0x00000200,
    rfFiscalReceiptOpen = 0x00000400,
    rfNonFiscalReceiptOpen = 0x00000800,
    rfCoverOpen = 0x00001000,
    rfNoFiscalMemory = 0x00002000,
    rfNumbersProgrammed = 0x00004000,
    rfFmWriteError = 0x00010000,
    rfFmFull = 0x00020000,
    rfFmReadOnly = 0x00040000,
    rfFmLastRecordError = 0x00080000,
    rfFmFormatted = 0x00200000,
    rfFiscalized = 0x00400000,
    rfTaxRatesSet = 0x00800000,
    rfChecksumError = 0x01000000,
    rfNak = 0x02000000,
    rfTimeout = 0x04000000,
    rfGeneralError = 0x08000000,
    rfFmGeneralError = 0x10000000,
    // The call was refused before anything was sent (link busy or never opened, data too long,
    // an argument the call rejects). Never set from the printer; the record then holds no
    // other flag, no answer and no status bytes.
    rfRefused = 0x80000000,
};

// The flags that report the line rather than the printer.
constexpr std::uint32_t kLinkLevelFlags = rfChecksumError | rfNak | rfTimeout;

// A window as the caller names it; 0 for none.
using WindowHandle = std::uintptr_t;

// Receives the record of each exchange, on the caller's thread, before the command call returns.
using ResultCallback = void (*)(RetData&);
