#include "Receipts.h"

#include <functional>

#include "Commands.h"
#include "Results.h"

namespace {

constexpr int kVoidBusyCode = 5;

struct ZeroReceiptStep {
    std::function<void(ServiceSurroundings& surroundings)> call;
    const char* failure;
};

void OpenForTestCashier(ServiceSurroundings& surroundings) {
    const std::string password = surroundings.cashierPassword();
    OpenFiscalReceipt(0, PrinterResults, 0, surroundings.testCashier(), password.c_str(), 1, 0);
}

const ZeroReceiptStep kZeroReceiptSteps[] = {
    {OpenForTestCashier, "Ошибка открытия фискального чека"},
    {[](ServiceSurroundings&) { Subtotal(0, PrinterResults, 0, 1, 1, 0, 0); }, "Ошибка подсуммы"},
    {[](ServiceSurroundings&) { Total(0, PrinterResults, 0, "", 'P', 0); }, "Ошибка оплаты"},
    {[](ServiceSurroundings&) { CloseFiscalReceipt(0, PrinterResults, 0); },
     "Ошибка закрытия фискального чека"},
};

}  // namespace

ServiceOutcome PrintZeroReceipt(ServiceSurroundings& surroundings) {
    ResultState& results = MainWindowResults();
    for (const ZeroReceiptStep& step : kZeroReceiptSteps) {
        results.ErrorCount = 0;
        step.call(surroundings);
        if (results.ErrorCount > 0) {
            surroundings.showWarning(step.failure);
            return ServiceOutcome::Failed;
        }
    }
    surroundings.showMessage("Фискальный чек - успешно");
    return ServiceOutcome::Succeeded;
}

ServiceOutcome VoidOpenReceipt(ServiceSurroundings& surroundings) {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    BusyScope busy(surroundings, kVoidBusyCode);
    GetStatus(0, PrinterResultsx, 0, 1);
    results.ErrorCount = 0;  // a failed status request does not count against the voiding
    const std::uint32_t open = results.LastResult.Flags;
    if (!(open & (rfNonFiscalReceiptOpen | rfFiscalReceiptOpen))) {
        surroundings.showMessage("Нет открытых чеков");
        return ServiceOutcome::Succeeded;
    }
    surroundings.pumpEvents();
    if (open & rfNonFiscalReceiptOpen)
        CloseNonFiscalReceipt(0, PrinterResultsx, 0);
    else
        CancelReceipt(0, PrinterResultsx, 0);
    surroundings.pumpEvents();
    if (results.ErrorCount > 0 && (results.LastResult.Flags & rfFiscalReceiptOpen)) {
        results.ErrorCount = 0;
        surroundings.pumpEvents();
        CloseFiscalReceipt(0, PrinterResultsx, 0);
        surroundings.pumpEvents();
    }
    return ShowVerdict(surroundings, results.ErrorCount > 0, "Ошибка анулирования",
                       "Анулирование - успешно");
}
