// Operations of the groups "Нулевой чек" and "Анулировать чек (возврат, фискальный)".

#include "Receipts.h"
#include "ServiceOperation.h"

namespace tools {

namespace {

// Shared preparer for operations that take no words. Any word is a usage error; otherwise the
// function itself becomes the run.
std::optional<OperationRun> PrepareWithoutWords(Outcome (*operation)(ToolHost&),
                                                const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 0, error)) return std::nullopt;
    return OperationRun(operation);
}

// The host is passed as both arguments of PrintZeroReceipt.
Outcome ZeroReceipt(ToolHost& host) {
    return PrintZeroReceipt(host, host);
}

Outcome Void(ToolHost& host) {
    return VoidOpenReceipt(host);
}

}  // namespace

std::vector<ServiceOperation> ReceiptOperations() {
    // The lambdas adapt the three-parameter PrepareWithoutWords to the two-parameter preparer each
    // entry takes.
    return {
        {"zero-receipt", "", "prints a fiscal receipt of 0.00 for the test cashier",
         [](const OperationWords& words, std::string& error) {
             return PrepareWithoutWords(ZeroReceipt, words, error);
         }},
        {"void", "",
         "closes the open non-fiscal receipt or cancels the open fiscal one; none open is no "
         "error",
         [](const OperationWords& words, std::string& error) {
             return PrepareWithoutWords(Void, words, error);
         }},
    };
}

}  // namespace tools
