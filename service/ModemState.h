#pragma once

// The modem state report (answer to command 108) and the device identifier ID_DEV (command 255).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One bit of the modem state byte, in the order of the check boxes on the page.
struct ModemStateBit {
    std::uint8_t value;
    const char* checkBox;  // object name of its check box
    const char* caption;   // UTF-8
    const char* key;       // its name in machine-readable output
};
extern const std::array<ModemStateBit, 8> kModemStateBits;

// The state byte from its two hexadecimal digits, high half first. A character that is no
// hexadecimal digit, or one that is missing, counts as 0.
std::uint8_t ModemStateByte(std::string_view field);

// The report as the page shows it: the state byte and answer fields 1 to 4 as received.
struct ModemReport {
    std::uint8_t state = 0;
    std::string firstUndeliveredDate;
    std::string firstUndeliveredTime;
    std::string personalisationDate;
    std::string personalisationTime;
};
// From the answer fields (missing ones are empty).
ModemReport ModemReportFromAnswer(const std::vector<std::string>& fields);

// ID_DEV as the printer sends it, in decimal: a 32-bit signed value, blanks around it allowed.
// Nothing when the text is no such number.
std::optional<std::int32_t> IdDevValue(std::string_view text);
// ID_DEV as 8 hexadecimal digits, capitals, a negative value in its two's complement.
std::string IdDevHex(std::int32_t value);
// The caption of the hexadecimal value on the page: "Значение ID_DEV (Hex): 12345678".
std::string IdDevHexCaption(std::int32_t value);
