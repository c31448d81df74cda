/*
 * Turns a library call's return value and the main window's last result into a verdict. A negative
 * return means refused input; otherwise counted errors fail, split by link-level flags.
 */
#include "OperationCall.h"

#include "Results.h"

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
