/*
 * Reads the flag word of the printer's diagnostic answer two ways: PrinterReadyForTest gives one
 * yes or no, while PrinterStateProblems turns each unmet condition into a line of text, so a
 * refusal to start the test can be explained.
 */
#include "PrinterReadiness.h"

#include "RetData.h"

namespace {

// True when any bit of `flag` is set in `flags`; each rf constant is tested on its own.
bool Set(std::uint32_t flags, std::uint32_t flag) {
    return (flags & flag) != 0;
}

}  // namespace

bool PrinterReadyForTest(std::uint32_t flags) {
    return Set(flags, rfFmFormatted) && Set(flags, rfTaxRatesSet) &&
           Set(flags, rfNumbersProgrammed) && !Set(flags, rfFiscalReceiptOpen) &&
           !Set(flags, rfNonFiscalReceiptOpen);
}

std::vector<std::string> PrinterStateProblems(std::uint32_t flags) {
    const bool receiptOpen = Set(flags, rfFiscalReceiptOpen);
    const bool refund = Set(flags, rfRefundOpen);
    std::vector<std::string> problems;
    // The serial-number line answers to the tax-rates bit: that is how the printer reports it.
    if (!Set(flags, rfTaxRatesSet)) problems.push_back("Заводской номер не задан");
    if (!Set(flags, rfFmFormatted)) problems.push_back("Фискальная память не форматирована");
    if (!Set(flags, rfNumbersProgrammed)) problems.push_back("Фискальный номер не задан");
    // An open receipt with the refund bit set is named a refund receipt; the refund bit alone,
    // with no receipt open, adds no line.
    if (receiptOpen && !refund) problems.push_back("Открыт фискальный чек");
    if (receiptOpen && refund) problems.push_back("Открыт чек возврата");
    if (Set(flags, rfNonFiscalReceiptOpen)) problems.push_back("Открыт нефискальный чек");
    return problems;
}
