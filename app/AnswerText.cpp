#include "AnswerText.h"

#include "Windows1251.h"

QString AnswerText(const char* windows1251) {
    return QString::fromStdString(Windows1251ToUtf8(windows1251 ? windows1251 : ""));
}

QString AnswerField(const RetData& result, int index) {
    if (index < 0 || index >= result.NumFields) return QString();
    return AnswerText(result.Fields[index]);
}

std::string PrinterText(const QString& text) {
    return Utf8ToWindows1251(text.toStdString());
}
