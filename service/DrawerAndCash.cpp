/*
 * Checks the typed drawer pulse lengths and cash amounts, then sends the drawer, cash and
 * article-deletion commands, each through JudgedCall, and shows the verdict through the host. The
 * drawer and cash operations hold a BusyScope with code 3 for their whole run. They refuse bad
 * input before anything is sent, and they let host events through just before and after the call.
 * Article deletion takes the password without checking it, holds no busy scope and lets events
 * through only after the call.
 */
#include "DrawerAndCash.h"

#include "BusyScope.h"
#include "Commands.h"
#include "JudgedCall.h"
#include "NumberText.h"
#include "ServiceVerdict.h"

namespace {

// The busy code held while a drawer or cash operation runs.
constexpr int kCashBusyCode = 3;

const char* const kBadPulse = "Некорректная длина импульса \n   исправьте!!!";
// The first for a text that is no number, the second for an amount not above 0.
const char* const kAmountNotANumber = "Некорректная сумма для вноса/выноса \n   исправьте!!!";
const char* const kAmountNotPositive = "Некорректная сумма для вноса/выноса\n   исправьте!!!";

}  // namespace

std::optional<int> JudgeDrawerPulse(std::string_view pulseText, std::string& refusal) {
    const std::optional<int> pulse = ParseWholeNumber(pulseText);
    // Both bounds count: 5 and 150 pass, while 4, 151 and any text that is no whole number are
    // refused.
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
    // Checked before the sign, so "-1.234" is refused for its three decimals, not for being
    // negative.
    if (std::optional<std::string> inexact = AmountNotSentAsTyped(amountText, *amount)) {
        refusal = *inexact;
        return std::nullopt;
    }
    // 0, "0,00" and every negative amount end here.
    if (!(*amount > 0)) {
        refusal = kAmountNotPositive;
        return std::nullopt;
    }
    return amount;
}

Outcome OpenCashDrawer(Host& host, std::string_view pulseText) {
    BusyScope busy(host.runState(), kCashBusyCode);
    std::string refusal;
    const std::optional<int> pulse = JudgeDrawerPulse(pulseText, refusal);
    // Nothing is pumped or sent for refused input.
    if (!pulse) return RefuseInput(host, refusal);
    host.pumpEvents();
    const Outcome outcome = JudgedCall([&] { return OpenDrawer(0, PrinterResultsx, 0, *pulse); });
    host.pumpEvents();
    return ShowVerdict(host, outcome, "Ошибка открытия ящика", "Открыть ящик - успешно");
}

Outcome MoveServiceCash(Host& host, CashDirection direction, std::string_view amountText) {
    BusyScope busy(host.runState(), kCashBusyCode);
    std::string refusal;
    const std::optional<double> amount = JudgeCashAmount(amountText, refusal);
    if (!amount) return RefuseInput(host, refusal);
    host.pumpEvents();
    // Cash-out goes as a negative amount; In and None both send it positive, so None acts as a
    // cash-in.
    const double signedAmount = direction == CashDirection::Out ? -*amount : *amount;
    const Outcome outcome =
        JudgedCall([&] { return CashInOut(0, PrinterResultsx, 0, signedAmount); });
    host.pumpEvents();
    return ShowVerdict(host, outcome, "Ошибка ", "Служебный внос/вынос - успешно");
}

Outcome DeleteUnsoldArticles(Host& host, const std::string& password) {
    // The password goes out as given, with no check of its characters.
    const Outcome outcome =
        JudgedCall([&] { return DeleteArticles(0, PrinterResultsx, 0, 0, password.c_str()); });
    host.pumpEvents();
    return ShowVerdict(host, outcome, "Ошибка ", "Удаление артикулов - успешно");
}
