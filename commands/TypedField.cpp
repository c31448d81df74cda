/*
 * Turns a typed UTF-8 field into Windows-1251 text. It refuses a comma in a middle field, then a
 * control character, then bad UTF-8 or a character Windows-1251 lacks, in that order. On refusal
 * it returns nothing and sets `refusal` with the field's name.
 */
#include "TypedField.h"

#include <algorithm>
#include <cstdio>

#include "Windows1251.h"

namespace {

// A control character: a zero would cut the data short, and 0x01, 0x03, 0x05 and their kind
// would break the frame the data travel in.
bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20;
}

}  // namespace

std::optional<std::string> TypedField(std::string_view utf8, std::string_view field,
                                      FieldPlace place, std::string& refusal) {
    const std::string name = "Поле «" + std::string(field) + "»";
    if (place == FieldPlace::Middle && utf8.find(',') != std::string_view::npos) {
        refusal = name + " не может содержать запятую: она разделяет поля команды";
        return std::nullopt;
    }
    if (const auto control = std::find_if(utf8.begin(), utf8.end(), IsControl);
        control != utf8.end()) {
        char code[8];
        // Only the first control character is named, in hex: a tab gives "0x09".
        std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(*control));
        refusal = name + " содержит управляющий символ " + code + ": его нельзя передать";
        return std::nullopt;
    }
    std::string unsupported;
    std::optional<std::string> windows1251 = Utf8ToWindows1251Exactly(utf8, unsupported);
    // A text starting with "0x" is taken as a bad byte; anything else as a missing character. On
    // success `refusal` is left untouched.
    if (!windows1251 && unsupported.rfind("0x", 0) == 0)
        refusal = name + " содержит байт " + unsupported + ", который не является текстом UTF-8";
    else if (!windows1251)
        refusal =
            name + " содержит символ " + unsupported + ", которого нет в кодировке Windows-1251";
    return windows1251;
}
