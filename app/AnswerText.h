#pragma once

#include <QString>
#include <optional>
#include <string>

#include "RetData.h"
#include "TypedField.h"

// The printer's Windows-1251 text as the windows show it.
QString AnswerText(const char* windows1251);

// Answer field `index` of `result`; an empty text when the answer has fewer fields.
QString AnswerField(const RetData& result, int index);

// Answer fields from `first` to the last, joined by the commas that split them: the last field
// of an answer (an operator's name) whole, commas included.
QString AnswerFieldsFrom(const RetData& result, int first);

// Text typed into the windows as the printer takes it (Windows-1251 bytes).
std::string PrinterText(const QString& text);

// A typed field as the printer takes it; when it cannot go into the command's data as typed,
// shows why (naming the field) and gives nothing.
std::optional<std::string> PrinterField(const QString& text, const QString& field,
                                        FieldPlace place);
