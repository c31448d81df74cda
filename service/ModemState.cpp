/*
 * Decodes the answer to the modem state request into a state byte and four text fields, and turns
 * ID_DEV from decimal text into a value and its hexadecimal caption. Missing answer fields become
 * empty strings and bad state digits count as 0, so decoding a report never fails.
 */
#include "ModemState.h"

#include <cstdio>

#include "NetworkSettings.h"
#include "NumberText.h"

// Ordered by bit value, low bit first, so entry i holds bit 1 << i.
const std::array<ModemStateBit, 8> kModemStateBits = {{
    {0x01, "CheckBox9", "МБ_SAM неисправен", "sam_fault"},
    {0x02, "CheckBox10", "Карта памяти неисправна", "memory_card_fault"},
    {0x04, "CheckBox12", "Блокировка по неотправке док. 72 час", "blocked_72_hours"},
    {0x08, "CheckBox11", "ID_DEV установлен", "id_dev_set"},
    {0x10, "CheckBox13", "Техническая регистрация выполнена", "technical_registration"},
    {0x20, "CheckBox14", "ЭККР персонализирован", "personalised"},
    {0x40, "CheckBox15", "Кабель Ethernet подключен", "ethernet_connected"},
    {0x80, "CheckBox16", "Есть данные для отправки", "data_to_send"},
}};

namespace {

int DigitOrZero(std::string_view field, std::size_t at) {
    if (at >= field.size()) return 0;
    const int value = HexDigitValue(field[at]);
    return value < 0 ? 0 : value;
}

std::string FieldOrEmpty(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

}  // namespace

std::uint8_t ModemStateByte(std::string_view field) {
    // For "A5": 10 * 16 + 5 = 165; "a5" gives 0 * 16 + 5 = 5, since HexDigitValue takes no small
    // letters.
    return static_cast<std::uint8_t>(DigitOrZero(field, 0) * 16 + DigitOrZero(field, 1));
}

ModemReport ModemReportFromAnswer(const std::vector<std::string>& fields) {
    ModemReport report;
    report.state = ModemStateByte(FieldOrEmpty(fields, 0));
    report.firstUndeliveredDate = FieldOrEmpty(fields, 1);
    report.firstUndeliveredTime = FieldOrEmpty(fields, 2);
    report.personalisationDate = FieldOrEmpty(fields, 3);
    report.personalisationTime = FieldOrEmpty(fields, 4);
    return report;
}

std::optional<std::int32_t> IdDevValue(std::string_view text) {
    // ParseWholeNumber yields an int; the assertion keeps that int as wide as the result.
    static_assert(sizeof(int) == sizeof(std::int32_t));
    return ParseWholeNumber(text);
}

std::string IdDevHex(std::int32_t value) {
    char text[9];
    // Nine bytes hold eight digits and the terminator; the unsigned cast makes -1 print as
    // FFFFFFFF.
    std::snprintf(text, sizeof text, "%08X", static_cast<std::uint32_t>(value));
    return text;
}

std::string IdDevHexCaption(std::int32_t value) {
    return "Значение ID_DEV (Hex): " + IdDevHex(value);
}
