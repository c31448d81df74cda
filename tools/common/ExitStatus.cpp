/*
 * Maps how something ended to an exit status. ExitStatusFor covers an engine's Outcome, and
 * ExchangeStatus covers one exchange's flags. CheckedOutput lets a failed write to standard output
 * replace any status with kOutputLost, after saying which status was lost.
 */
#include "ExitStatus.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Results.h"

namespace tools {

ExitStatus ExitStatusFor(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done:
            return kDone;
        case Outcome::PrinterError:
        case Outcome::PrinterNotReady:
            return kPrinterError;
        case Outcome::NoAnswer:
            return kLineError;
        case Outcome::Refused:
        case Outcome::AnotherRunning:
            return kRefused;
        case Outcome::Stopped:
            break;
    }
    return kPrinterError;  // a stopped operation did not do what was asked
}

ExitStatus ExchangeStatus(const RetData& result) {
    // The order settles mixed flags: a refusal wins over link flags, which win over a printer
    // error.
    if (result.Flags & rfRefused) return kRefused;
    if (result.Flags & kLinkLevelFlags) return kLineError;
    if (ErrorMessageFor(result.Flags)) return kPrinterError;
    return kDone;
}

int CheckedOutput(int status, const char* tool) {
    // errno is cleared so a stale value is not reported; EIO is named when the failure set none.
    errno = 0;
    // fflush pushes out buffered output, and ferror also catches an earlier failed write that the
    // flush would not report.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "%s: standard output could not be written (%s); status %d\n", tool,
                 std::strerror(errno != 0 ? errno : EIO), status);
    return kOutputLost;
}

}  // namespace tools
