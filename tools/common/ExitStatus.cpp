#include "ExitStatus.h"

#include "Results.h"

namespace tools {

ExitStatus ExchangeStatus(const RetData& result) {
    if (result.Flags & kLinkLevelFlags) return kLineError;
    if (ErrorMessageFor(result.Flags)) return kPrinterError;
    return kDone;
}

ExitStatus Worse(ExitStatus first, ExitStatus second) {
    constexpr int kRank[] = {0, 2, 3, 1, 4};  // by status: done, printer, line, refused, port
    return kRank[first] >= kRank[second] ? first : second;
}

}  // namespace tools
