/*
 * Converts between the printer's Windows-1251 text and the windows' QString: answer fields of a
 * RetData come in through AnswerText, and typed text goes out through PrinterText, or through
 * PrinterField, which lets TypedField judge it first and warns the user when it refuses.
 */
#include "AnswerText.h"

#include <QStringList>

#include "MessageBox.h"
#include "Windows1251.h"

QString AnswerText(const char* windows1251) {
    // A null pointer is read as empty text instead of being handed to the conversion.
    return QString::fromStdString(Windows1251ToUtf8(windows1251 ? windows1251 : ""));
}

QString AnswerField(const RetData& result, int index) {
    if (index < 0 || index >= result.NumFields) return QString();
    return AnswerText(result.Fields[index]);
}

QString AnswerFieldsFrom(const RetData& result, int first) {
    QStringList fields;
    for (int index = first; index < result.NumFields; ++index) fields << AnswerField(result, index);
    return fields.join(QLatin1Char(','));
}

std::optional<std::string> PrinterField(const QString& text, const QString& field,
                                        FieldPlace place) {
    std::string refusal;
    std::optional<std::string> windows1251 =
        TypedField(text.toStdString(), field.toStdString(), place, refusal);
    if (!windows1251) ShowWarning(refusal);
    return windows1251;
}

std::string PrinterText(const QString& text) {
    return Utf8ToWindows1251(text.toStdString());
}
