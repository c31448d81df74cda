/*
 * Judges a call from its return value and the counted error flags, and reads the last answer's
 * fields as UTF-8.
 */
#include "JudgedCall.h"

#include "Windows1251.h"

Outcome CallOutcome(int returned, const ResultState& results) {
    if (returned < 0) return Outcome::Refused;
    if (results.ErrorCount == 0) return Outcome::Done;
    return (results.CountedFlags & kLinkLevelFlags) ? Outcome::NoAnswer : Outcome::PrinterError;
}

std::vector<std::string> LastAnswerFields(const ResultState& results) {
    const RetData& result = results.LastResult;
    std::vector<std::string> fields;
    // At most 20 fields are read, and a null field becomes an empty text.
    for (int i = 0; i < result.NumFields && i < 20; ++i)
        fields.push_back(Windows1251ToUtf8(result.Fields[i] ? result.Fields[i] : ""));
    return fields;
}
