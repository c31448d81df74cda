// Operations of the groups "Нулевой чек" and "Анулировать чек (возврат, фискальный)".

#include "ExitStatus.h"
#include "OperationReport.h"
#include "Receipts.h"
#include "Results.h"
#include "ServiceOperation.h"

namespace tools {

namespace {

std::optional<OperationRun> PrepareWithoutWords(ServiceOutcome (*operation)(ServiceSurroundings&),
                                                const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 0, error)) return std::nullopt;
    return OperationRun(operation);
}

// The status request asked first only tells which receipt is open: its error flags do not count,
// as in the window. A status request that got no valid answer leaves that unknown, which is no
// success even when "Нет открытых чеков" follows; otherwise the void's own calls judge it.
ServiceOutcome VoidAndJudge(ServiceSurroundings& around) {
    const ServiceOutcome end = VoidOpenReceipt(around);
    const ExitStatus last = ExchangeStatus(MainWindowResults().LastResult);
    if (end == ServiceOutcome::Succeeded)
        RunReport().verdict = last == kLineError ? kLineError : kDone;
    else
        RunReport().verdict = last == kDone ? kPrinterError : last;
    return end;
}

}  // namespace

std::vector<ServiceOperation> ReceiptOperations() {
    return {
        {"zero-receipt", "", "prints a fiscal receipt of 0.00 for the test cashier",
         [](const OperationWords& words, std::string& error) {
             return PrepareWithoutWords(PrintZeroReceipt, words, error);
         }},
        {"void", "",
         "closes the open non-fiscal receipt or cancels the open fiscal one; none open is no "
         "error",
         [](const OperationWords& words, std::string& error) {
             return PrepareWithoutWords(VoidAndJudge, words, error);
         }},
    };
}

}  // namespace tools
