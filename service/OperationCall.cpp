#include "OperationCall.h"

#include "Results.h"
#include "Windows1251.h"

CallVerdict JudgeCall(int returned) {
    const ResultState& results = MainWindowResults();
    CallVerdict verdict;
    if (returned < 0) {
        verdict.failed = true;
        verdict.outcome = OperationOutcome::InputRefused;
        return verdict;
    }
    const std::uint32_t flags = results.LastResult.Flags;
    verdict.timedOut = (flags & rfTimeout) != 0;
    verdict.failed = results.ErrorCount > 0;
    if (verdict.failed)
        verdict.outcome =
            (flags & kLinkLevelFlags) ? OperationOutcome::NoAnswer : OperationOutcome::PrinterError;
    return verdict;
}

std::vector<std::string> LastAnswerFields() {
    const RetData& result = MainWindowResults().LastResult;
    std::vector<std::string> fields;
    for (int i = 0; i < result.NumFields && i < 20; ++i)
        fields.push_back(Windows1251ToUtf8(result.Fields[i] ? result.Fields[i] : ""));
    return fields;
}
