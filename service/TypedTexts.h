#pragma once

// The texts a person typed for one command, judged together before anything is sent.

#include <optional>
#include <string>
#include <vector>

#include "TypedField.h"

// One typed text (UTF-8), the field it fills as the page names it, and where in the data it goes.
struct TypedText {
    std::string utf8;
    std::string field;
    FieldPlace place;
};

// Every text in Windows-1251, in order; nothing, with `refusal` saying why and naming the field,
// as soon as one cannot go out as typed (a comma in a middle field, a character the printer's
// code page lacks).
std::optional<std::vector<std::string>> JudgeTypedTexts(const std::vector<TypedText>& texts,
                                                        std::string& refusal);
