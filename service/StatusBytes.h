#pragma once

// The six status bytes of the printer, bit by bit, as the status-bytes window names them, and
// its refresh ("Обновить": command 74 through the main window's result routine PrinterResults).

#include <array>
#include <cstdint>

#include "Host.h"
#include "Outcome.h"

// S0 to S5 as the link delivers them: bit 7 already cleared.
using StatusByteSet = std::array<std::uint8_t, 6>;

// One bit of one status byte and its check box in the window.
struct StatusBit {
    int byte;              // 0 to 5
    std::uint8_t mask;     // 0x01 to 0x80
    const char* checkBox;  // object name of its check box
    const char* caption;   // the box's caption, UTF-8
    const char* key;       // its name in machine-readable output
};
// Byte by byte, bit 0 first.
extern const std::array<StatusBit, 48> kStatusBits;
// The title of each byte's group, UTF-8.
extern const std::array<const char*, 6> kStatusByteTitles;

// Whether the window checks the box of `bit`: bit 7 of every byte always (it is always set on
// the wire), the others as they stand in `bytes`.
bool StatusBitShown(const StatusBit& bit, const StatusByteSet& bytes);

// The status bytes of the main window's last exchange, whatever command it was.
StatusByteSet LastStatusBytes();

// Where fresh status bytes go.
class StatusBytesControls {
  public:
    virtual ~StatusBytesControls() = default;
    virtual void showStatusBytes(const StatusByteSet& bytes) = 0;
};

// Asks the printer for its status and shows the bytes of its answer. A refused call shows
// nothing (its routine said why) and is Refused; no answer at all says "Таймаут - фискальный
// регистратор не отвечает!" and shows nothing (NoAnswer). Any other answer is shown, error bits
// and all: Done when the answer was valid (the bits it reports are the state asked for), NoAnswer
// after a NAK or a bad checksum.
Outcome RefreshStatusBytes(Messages& messages, StatusBytesControls& view);
