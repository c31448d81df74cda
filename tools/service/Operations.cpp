/*
 * Registry of the kestrel-service operations: the family lists joined once, a lookup by name, and
 * helpers that preparers use to reject words or refuse input.
 */
#include "ServiceOperation.h"
#include "ServiceVerdict.h"

namespace tools {

const std::vector<ServiceOperation>& AllOperations() {
    // Built on the first call and kept for the program's lifetime, so pointers returned by
    // FindOperation stay valid.
    static const std::vector<ServiceOperation> all = [] {
        std::vector<ServiceOperation> operations;
        for (auto family : {PrinterInfoOperations, ReportOperations, CashOperations,
                            ReceiptOperations, ClockAndModemOperations, OperatorOperations}) {
            std::vector<ServiceOperation> entries = family();
            operations.insert(operations.end(), entries.begin(), entries.end());
        }
        return operations;
    }();
    return all;
}

const ServiceOperation* FindOperation(const std::string& name) {
    for (const ServiceOperation& operation : AllOperations())
        if (name == operation.name) return &operation;
    return nullptr;
}

OperationRun RefusedRun(const std::string& message) {
    return OperationRun([message](ToolHost& host) { return RefuseInput(host, message); }, false);
}

bool ExpectWordCount(const OperationWords& words, std::size_t low, std::size_t high,
                     std::string& error) {
    if (words.size() >= low && words.size() <= high) return true;
    // Too many words reports the first surplus word, words[high]. For example, low 0 and high 0
    // with {"x"} gives "unexpected argument x".
    error = words.size() < low ? "too few arguments" : "unexpected argument " + words[high];
    return false;
}

}  // namespace tools
