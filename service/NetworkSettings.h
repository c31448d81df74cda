#pragma once

// The modem's network settings record, as the printer sends and takes it (command 37 answers it,
// command 36 writes it): eight text fields separated by commas.
//   0     DHCP: "0" off, anything else on (written "1" or "0")
//   1..4  static IP, subnet mask, gateway, destination: 8 hexadecimal digits, first byte first
//   5..7  destination port, connection period (min), retry period (s): 4 hexadecimal digits of
//         a 16-bit value, low byte first ("5000" is 80)
// Hexadecimal digits are 0-9 and the capitals A-F; small letters are refused when reading.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kNetworkFields = 8;
inline constexpr int kNetworkAddresses = 4;
inline constexpr int kNetworkNumbers = 3;
// The seven boxes of the network page in field order, fields 1 to 7.
inline constexpr int kNetworkBoxes = kNetworkAddresses + kNetworkNumbers;

// The value of one hexadecimal digit, or -1 for any other character (small letters included).
int HexDigitValue(char c);

// "C0A80164" as "192.168.1.100"; nothing unless the text is exactly 8 hexadecimal digits.
std::optional<std::string> AddressFromField(std::string_view field);
// "192.168.1.100" as "C0A80164"; nothing unless the text is exactly four decimal parts 0 to 255
// separated by points.
std::optional<std::string> AddressToField(std::string_view dotted);

// "5000" as 80; nothing unless the text is exactly 4 hexadecimal digits.
std::optional<unsigned> WordFromField(std::string_view field);
// 80 as "5000"; nothing above 65535.
std::optional<std::string> WordToField(long long value);

// The boxes of the network page: DHCP and, in field order, the four addresses (dotted decimal)
// and the three numbers (decimal), as typed or shown. Texts are UTF-8.
struct NetworkBoxes {
    bool dhcp = false;
    std::array<std::string, kNetworkBoxes> texts;
};

// Labels of the boxes in field order, as the page shows them (without the colon).
extern const std::array<const char*, kNetworkBoxes> kNetworkBoxLabels;

// What an answer to command 37 fills in: DHCP, then the boxes in order until a field that is no
// valid encoding. `decoded` holds the texts of the boxes decoded before it.
struct NetworkReading {
    bool dhcp = false;
    std::vector<std::string> decoded;
    bool complete() const { return decoded.size() == kNetworkBoxes; }
};
// The caller checks that all eight fields arrived.
NetworkReading ReadNetworkAnswer(const std::vector<std::string>& fields);

// The data of command 36 for the boxes, or the message that refuses them (nothing is sent then).
struct NetworkRecordDecision {
    std::optional<std::string> data;
    std::string refusal;  // UTF-8, empty with data
};
NetworkRecordDecision NetworkRecordFromBoxes(const NetworkBoxes& boxes);
