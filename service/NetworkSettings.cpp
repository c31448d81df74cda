/*
 * Converts the modem's network settings record between its hexadecimal text fields and the page's
 * dotted addresses and decimal numbers. Reading walks the answer fields after DHCP and stops at
 * the first one that does not decode, keeping what came before. Writing builds the comma-joined
 * command data from the boxes and stops at the first box it refuses, with that box's message.
 * Addresses go high byte first; the three numbers go low byte first.
 */
#include "NetworkSettings.h"

#include <cstdio>

#include "NumberText.h"

const std::array<const char*, kNetworkBoxes> kNetworkBoxLabels = {
    "Статический IP адрес",
    "Маска подсети",
    "Адрес шлюза",
    "Адрес назначения",
    "Порт назначения",
    "Периодичность связи (мин.)",
    "Период повт. при неудаче (сек.)",
};

namespace {

const char* const kBadAddress = "Некорректный IP-адрес. Ошибка!";

// The out-of-range messages of the three numbers, in field order.
constexpr std::array<const char*, kNetworkNumbers> kBadNumber = {
    "Некорректный номер порта. Ошибка!",
    "Некорректная величина параметра Периодичность связи. Ошибка!",
    "Некорректная величина параметра Повторной попытки. Ошибка!",
};

// The byte of the digit pair at `at`, or -1. The low digit is looked at first, as the printer's
// own tool does; either way a bad digit stops the reading.
int BytePair(std::string_view field, std::size_t at) {
    // Reads field[at + 1] unchecked: AddressFromField and WordFromField check the field's length
    // before any call.
    const int low = HexDigitValue(field[at + 1]);
    const int high = HexDigitValue(field[at]);
    if (low < 0 || high < 0) return -1;
    // For "A8": 10 * 16 + 8 = 168.
    return high * 16 + low;
}

std::string HexByte(int value) {
    char text[3];
    // The mask keeps the text at two digits for any int; 300 would give "2C".
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

std::optional<int> AddressPart(std::string_view part) {
    // At most three digits, so "0192" is refused although it is below 256, while "010" is taken as
    // 10.
    if (part.empty() || part.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Three digits reach 999 at most, so the sum cannot overflow before this check.
    if (value > 255) return std::nullopt;
    return value;
}

std::string NotANumber(int box, const std::string& text) {
    return std::string("Поле «") + kNetworkBoxLabels[static_cast<std::size_t>(box)] + "»: «" +
           text + "» не является целым числом. Ошибка!";
}

}  // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Small letters return -1 here, so "c0a80164" is no address.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> AddressFromField(std::string_view field) {
    if (field.size() != 8) return std::nullopt;
    std::string dotted;
    for (std::size_t at = 0; at < 8; at += 2) {
        const int byte = BytePair(field, at);
        if (byte < 0) return std::nullopt;
        dotted += (at ? "." : "") + std::to_string(byte);
    }
    return dotted;
}

std::optional<std::string> AddressToField(std::string_view dotted) {
    std::string field;
    for (int part = 0; part < 4; ++part) {
        const std::size_t point = dotted.find('.');
        const bool last = part == 3;
        // Parts 0 to 2 need a point after them and part 3 must have none, so "1.2.3" and
        // "1.2.3.4.5" both fail.
        if (last != (point == std::string_view::npos)) return std::nullopt;
        const std::optional<int> value = AddressPart(dotted.substr(0, point));
        if (!value) return std::nullopt;
        field += HexByte(*value);
        // point + 1 skips the point itself; on the last part substr with npos has already taken
        // the rest.
        if (!last) dotted.remove_prefix(point + 1);
    }
    return field;
}

std::optional<unsigned> WordFromField(std::string_view field) {
    if (field.size() != 4) return std::nullopt;
    const int low = BytePair(field, 0);
    const int high = BytePair(field, 2);
    if (low < 0 || high < 0) return std::nullopt;
    // For "1F90": low byte 0x1F = 31, high byte 0x90 = 144, giving 144 * 256 + 31 = 36895.
    return static_cast<unsigned>(high * 256 + low);
}

std::optional<std::string> WordToField(long long value) {
    if (value < 0 || value > 65535) return std::nullopt;
    // 8080 is 31 * 256 + 144, written as "90" then "1F": "901F".
    return HexByte(static_cast<int>(value % 256)) + HexByte(static_cast<int>(value / 256));
}

NetworkReading ReadNetworkAnswer(const std::vector<std::string>& fields) {
    NetworkReading reading;
    // An empty answer leaves DHCP off; otherwise any text but "0" turns it on.
    reading.dhcp = !fields.empty() && fields[0] != "0";
    // Box n sits in field n + 1 because field 0 is DHCP; a short answer ends the loop without
    // failing.
    for (std::size_t box = 0; box < kNetworkBoxes && box + 1 < fields.size(); ++box) {
        const std::string& field = fields[box + 1];
        if (box < kNetworkAddresses) {
            const std::optional<std::string> address = AddressFromField(field);
            if (!address) break;
            reading.decoded.push_back(*address);
        } else {
            const std::optional<unsigned> value = WordFromField(field);
            if (!value) break;
            reading.decoded.push_back(std::to_string(*value));
        }
    }
    return reading;
}

NetworkRecordDecision NetworkRecordFromBoxes(const NetworkBoxes& boxes) {
    // DHCP goes as "1" or "0", then each later field after a comma, eight fields in all.
    std::string data = boxes.dhcp ? "1" : "0";
    for (int box = 0; box < kNetworkAddresses; ++box) {
        const std::optional<std::string> address =
            AddressToField(boxes.texts[static_cast<std::size_t>(box)]);
        if (!address) return {std::nullopt, kBadAddress};
        data += "," + *address;
    }
    for (int number = 0; number < kNetworkNumbers; ++number) {
        const int box = kNetworkAddresses + number;
        const std::string& text = boxes.texts[static_cast<std::size_t>(box)];
        const std::optional<int> value = ParseWholeNumber(text);
        // A text that is no int is refused by the box's label; an int outside 0 to 65535 gets that
        // field's range message.
        if (!value) return {std::nullopt, NotANumber(box, text)};
        const std::optional<std::string> field = WordToField(*value);
        if (!field) return {std::nullopt, kBadNumber[static_cast<std::size_t>(number)]};
        data += "," + *field;
    }
    return {data, {}};
}
