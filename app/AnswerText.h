#pragma once

#include <QString>

#include "RetData.h"

// The printer's Windows-1251 text as the windows show it.
QString AnswerText(const char* windows1251);

// Answer field `index` of `result`; an empty text when the answer has fewer fields.
QString AnswerField(const RetData& result, int index);

// Text typed into the windows as the printer takes it (Windows-1251 bytes).
std::string PrinterText(const QString& text);
