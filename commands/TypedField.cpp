#include "TypedField.h"

#include "Windows1251.h"

std::optional<std::string> TypedField(std::string_view utf8, std::string_view field,
                                      FieldPlace place, std::string& refusal) {
    const std::string name = "Поле «" + std::string(field) + "»";
    if (place == FieldPlace::Middle && utf8.find(',') != std::string_view::npos) {
        refusal = name + " не может содержать запятую: она разделяет поля команды";
        return std::nullopt;
    }
    std::string unsupported;
    std::optional<std::string> windows1251 = Utf8ToWindows1251Exactly(utf8, unsupported);
    if (!windows1251 && unsupported.rfind("0x", 0) == 0)
        refusal = name + " содержит байт " + unsupported + ", который не является текстом UTF-8";
    else if (!windows1251)
        refusal =
            name + " содержит символ " + unsupported + ", которого нет в кодировке Windows-1251";
    return windows1251;
}
