#pragma once

// What a person typed into a field, checked before it becomes part of a command's data.

#include <optional>
#include <string>
#include <string_view>

// Where the field stands in the command's data. The printer splits the data at commas, so a
// comma in a field in the middle would shift every field after it; the last field takes the
// rest of the data, commas included (an operator name, a printed or displayed text).
enum class FieldPlace { Middle, Last };

// The field's text (UTF-8) in Windows-1251, as the printer takes it. Nothing, with `refusal`
// naming the field, when the text holds a character that has no Windows-1251 form (or is no
// valid UTF-8), or, in the middle of the data, the comma that separates fields.
std::optional<std::string> TypedField(std::string_view utf8, std::string_view field,
                                      FieldPlace place, std::string& refusal);
