/*
 * Prints a zero receipt by walking a fixed table of steps, each paired with its own failure text.
 * Voids an open receipt by asking for status first, then choosing close or cancel from the flags
 * that request left in the main window's result state. Only the voiding sets BusyCode.
 */
#include "Receipts.h"

#include <functional>

#include "BusyScope.h"
#include "Commands.h"
#include "JudgedCall.h"
#include "ServiceVerdict.h"

namespace {

constexpr int kVoidBusyCode = 5;

// Steps take the passwords so the opening step reads the cashier's password at the moment it runs.
struct ZeroReceiptStep {
    std::function<int(Passwords& passwords)> call;
    const char* failure;
};

int OpenForTestCashier(Passwords& passwords) {
    // Held in a local so the c_str pointer stays valid for the whole call.
    const std::string password = passwords.cashierPassword();
    return OpenFiscalReceipt(0, PrinterResults, 0, passwords.testCashier(), password.c_str(), 1,
                             0);
}

// Run in array order; once a step fails, no later step is sent.
const ZeroReceiptStep kZeroReceiptSteps[] = {
    {OpenForTestCashier, "Ошибка открытия фискального чека"},
    {[](Passwords&) { return Subtotal(0, PrinterResults, 0, 1, 1, 0, 0); }, "Ошибка подсуммы"},
    {[](Passwords&) { return Total(0, PrinterResults, 0, "", 'P', 0); }, "Ошибка оплаты"},
    {[](Passwords&) { return CloseFiscalReceipt(0, PrinterResults, 0); },
     "Ошибка закрытия фискального чека"},
};

// Closes the open non-fiscal receipt, or cancels the fiscal one.
int CloseOrCancel(std::uint32_t open) {
    if (open & rfNonFiscalReceiptOpen) return CloseNonFiscalReceipt(0, PrinterResultsx, 0);
    return CancelReceipt(0, PrinterResultsx, 0);
}

}  // namespace

Outcome PrintZeroReceipt(Host& host, Passwords& passwords) {
    for (const ZeroReceiptStep& step : kZeroReceiptSteps) {
        const Outcome outcome = JudgedCall([&] { return step.call(passwords); });
        if (outcome != Outcome::Done) {
            host.showWarning(step.failure);
            return outcome;
        }
    }
    host.showMessage("Фискальный чек - успешно");
    return Outcome::Done;
}

Outcome VoidOpenReceipt(Host& host) {
    BusyScope busy(host.runState(), kVoidBusyCode);
    const Outcome asked = JudgedCall([] { return GetStatus(0, PrinterResultsx, 0, 1); });
    // The flags are read whatever the request's outcome, since only which receipt is open matters
    // here.
    const std::uint32_t open = MainWindowResults().LastResult.Flags;
    if (!(open & (rfNonFiscalReceiptOpen | rfFiscalReceiptOpen))) {
        host.showMessage("Нет открытых чеков");
        // NoAnswer or Refused means the flags were not refreshed, so the request's own outcome is
        // returned instead of Done.
        const bool known = asked != Outcome::NoAnswer && asked != Outcome::Refused;
        return known ? Outcome::Done : asked;
    }
    host.pumpEvents();
    Outcome outcome = JudgedCall([open] { return CloseOrCancel(open); });
    host.pumpEvents();
    // The fallback runs only when the first try failed and the refreshed flags still show a fiscal
    // receipt open; that receipt is then closed.
    if (outcome != Outcome::Done && (MainWindowResults().LastResult.Flags & rfFiscalReceiptOpen)) {
        host.pumpEvents();
        outcome = JudgedCall([] { return CloseFiscalReceipt(0, PrinterResultsx, 0); });
        host.pumpEvents();
    }
    return ShowVerdict(host, outcome, "Ошибка анулирования", "Анулирование - успешно");
}
