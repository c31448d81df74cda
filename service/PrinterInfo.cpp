/*
 * Reads the printer's identification, tax number and tax-rate state with three queries in turn.
 * Each query is judged through JudgedCall with the main window's result routine, and its part goes
 * to the view as soon as it succeeds. Each part must be read right after its own call: the fields
 * come from LastAnswerFields and the flags from the main window's last result, which the next call
 * replaces.
 */
#include "PrinterInfo.h"

#include "Commands.h"
#include "JudgedCall.h"
#include "Windows1251.h"

namespace {

// An index past the end gives an empty text rather than failing, so a short answer, say three
// fields when field 6 is wanted, leaves that part blank.
std::string FieldOrEmpty(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

PrinterIdentification IdentificationFrom(const std::vector<std::string>& fields) {
    // The braces follow PrinterIdentification's member order: serial, fiscal number, software
    // version, switches.
    return {FieldOrEmpty(fields, 6), FieldOrEmpty(fields, 7), FieldOrEmpty(fields, 0),
            FieldOrEmpty(fields, 4)};
}

PrinterTaxState TaxStateFrom(const RetData& rates) {
    PrinterTaxState state;
    // A null Answer is converted as an empty text.
    state.taxRates = Windows1251ToUtf8(rates.Answer ? rates.Answer : "");
    const bool receiptOpen = rates.Flags & rfFiscalReceiptOpen;
    // The receipt flag with the refund flag means a refund receipt, and the receipt flag alone
    // means a sales receipt. The refund flag without the receipt flag sets neither.
    const bool refund = rates.Flags & rfRefundOpen;
    state.fiscalized = rates.Flags & rfFiscalized;
    state.fiscalReceiptOpen = receiptOpen && !refund;
    state.refundReceiptOpen = receiptOpen && refund;
    state.nonFiscalReceiptOpen = rates.Flags & rfNonFiscalReceiptOpen;
    return state;
}

// All three queries share this one warning, whichever of them failed; the outcome passes through
// unchanged.
Outcome Failed(Messages& messages, Outcome outcome) {
    messages.showWarning("Ошибка получения информации");
    return outcome;
}

}  // namespace

std::string TaxNumberText(const std::vector<std::string>& fields) {
    const std::string kind = FieldOrEmpty(fields, 1);
    // rfind('0', 0) tests only for a leading '0'. For example, fields {"1234567890", "0"} give
    // "ПН1234567890", while an empty or missing field 1 gives "IД".
    return (kind.rfind('0', 0) == 0 ? "ПН" : "IД") + FieldOrEmpty(fields, 0);
}

Outcome ReadPrinterInfo(Messages& messages, PrinterInfoControls& view) {
    Outcome outcome = JudgedCall([] { return GetDiagnostics(0, PrinterResultsx, 0, 1); });
    if (outcome != Outcome::Done) return Failed(messages, outcome);
    view.showIdentification(IdentificationFrom(LastAnswerFields()));

    outcome = JudgedCall([] { return GetTaxNumber(0, PrinterResultsx, 0); });
    if (outcome != Outcome::Done) return Failed(messages, outcome);
    view.showTaxNumber(TaxNumberText(LastAnswerFields()));

    outcome = JudgedCall([] { return GetTaxRates(0, PrinterResultsx, 0); });
    if (outcome != Outcome::Done) return Failed(messages, outcome);
    // Unlike the first two parts, the tax state is built from the last result that GetTaxRates
    // just filled, not from parsed fields.
    view.showTaxState(TaxStateFrom(MainWindowResults().LastResult));
    return Outcome::Done;
}
