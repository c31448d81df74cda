#include "DrawerAndCash.h"

#include "Commands.h"
#include "NumberText.h"
#include "Results.h"

namespace {

constexpr int kCashBusyCode = 3;

const char* const kBadPulse = "Некорректная длина импульса \n   исправьте!!!";
// The first for a text that is no number, the second for an amount not above 0.
const char* const kAmountNotANumber = "Некорректная сумма для вноса/выноса \n   исправьте!!!";
const char* const kAmountNotPositive = "Некорректная сумма для вноса/выноса\n   исправьте!!!";

}  // namespace

std::optional<int> JudgeDrawerPulse(std::string_view pulseText, std::string& refusal) {
    const std::optional<int> pulse = ParseWholeNumber(pulseText);
    if (pulse && *pulse >= kShortestDrawerPulse && *pulse <= kLongestDrawerPulse) return pulse;
    refusal = kBadPulse;
    return std::nullopt;
}

std::optional<double> JudgeCashAmount(std::string_view amountText, std::string& refusal) {
    const std::optional<double> amount = ParseDecimalNumber(amountText);
    if (!amount) {
        refusal = kAmountNotANumber;
        return std::nullopt;
    }
    if (std::optional<std::string> inexact = AmountNotSentAsTyped(amountText, *amount)) {
        refusal = *inexact;
        return std::nullopt;
    }
    if (!(*amount > 0)) {
        refusal = kAmountNotPositive;
        return std::nullopt;
    }
    return amount;
}

ServiceOutcome OpenCashDrawer(ServiceSurroundings& surroundings, std::string_view pulseText) {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    BusyScope busy(surroundings, kCashBusyCode);
    std::string refusal;
    const std::optional<int> pulse = JudgeDrawerPulse(pulseText, refusal);
    if (!pulse) return RefuseInput(surroundings, refusal);
    surroundings.pumpEvents();
    results.ErrorCount = 0;
    OpenDrawer(0, PrinterResultsx, 0, *pulse);
    surroundings.pumpEvents();
    return ShowVerdict(surroundings, results.ErrorCount > 0, "Ошибка открытия ящика",
                       "Открыть ящик - успешно");
}

ServiceOutcome MoveServiceCash(ServiceSurroundings& surroundings, CashDirection direction,
                               std::string_view amountText) {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    BusyScope busy(surroundings, kCashBusyCode);
    std::string refusal;
    const std::optional<double> amount = JudgeCashAmount(amountText, refusal);
    if (!amount) return RefuseInput(surroundings, refusal);
    surroundings.pumpEvents();
    const double signedAmount = direction == CashDirection::Out ? -*amount : *amount;
    results.ErrorCount = 0;
    CashInOut(0, PrinterResultsx, 0, signedAmount);
    surroundings.pumpEvents();
    return ShowVerdict(surroundings, results.ErrorCount > 0, "Ошибка ",
                       "Служебный внос/вынос - успешно");
}

ServiceOutcome DeleteUnsoldArticles(ServiceSurroundings& surroundings,
                                    const std::string& password) {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    DeleteArticles(0, PrinterResultsx, 0, 0, password.c_str());
    surroundings.pumpEvents();
    return ShowVerdict(surroundings, results.ErrorCount > 0, "Ошибка ",
                       "Удаление артикулов - успешно");
}
