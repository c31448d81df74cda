/*
 * Runs the page's clock and tax operations. Each checks its input from the page before anything is
 * sent, makes its printer calls through JudgedCall, then either turns the answer into page values
 * or shows a failure. Once the clock operations have disabled the page's clock buttons, every path
 * enables them again, through clockFailure when a call fails.
 */
#include "ClockAndTaxesOperations.h"

#include <optional>

#include "Commands.h"
#include "JudgedCall.h"
#include "ServiceVerdict.h"
#include "TypedField.h"

namespace {

const char* const kClockFailure = "Ошибка установки времени -\n повторите !";
const char* const kSuccess = "Успешно!";

// The printer is asked for its status first; what that request meets does not count.
void AskStatusQuietly() {
    (void)JudgedCall([] { return GetStatus(0, PrinterResults, 0, 0); });
}

}  // namespace

// The shared failure path of both clock operations: one warning for a failed set or read, and the
// buttons enabled again so the user can retry.
Outcome ClockAndTaxesOperations::clockFailure(Outcome outcome) {
    messages_.showWarning(kClockFailure);
    page_.setClockButtonsEnabled(true);
    return outcome;
}

Outcome ClockAndTaxesOperations::setClock() {
    // Taken before dateText and timeText are read, so both come from the same reading of the
    // clock.
    page_.takeClockReading();
    const std::string dateText = page_.dateText();
    const std::optional<std::string> date = PrinterDate(dateText);
    // Input refusals come before the buttons are disabled, so a bad date or time never leaves them
    // switched off.
    if (!date) return RefuseInput(messages_, "Неверная дата «" + dateText + "». Ошибка!");
    std::string refusal;
    const std::optional<std::string> time =
        TypedField(page_.timeText(), "Время", FieldPlace::Last, refusal);
    if (!time) return RefuseInput(messages_, refusal);
    page_.setClockButtonsEnabled(false);
    AskStatusQuietly();
    const Outcome outcome = JudgedCall(
        [&] { return SetDateTime(0, PrinterResults, 0, date->c_str(), time->c_str()); });
    if (outcome != Outcome::Done) return clockFailure(outcome);
    messages_.showMessage(kSuccess);
    page_.clockWasSet();
    page_.paintNow();
    page_.setClockButtonsEnabled(true);
    return Outcome::Done;
}

Outcome ClockAndTaxesOperations::readClock() {
    page_.setClockButtonsEnabled(false);
    AskStatusQuietly();
    const Outcome outcome = JudgedCall([] { return GetDateTime(0, PrinterResults, 0); });
    if (outcome != Outcome::Done) return clockFailure(outcome);
    // The printer answers "DD-MM-YY HH:MM:SS"; the link splits date and time into two fields.
    const std::vector<std::string> fields = LastAnswerFields();
    // Both fields must be there, and BoxDate and BoxTime then check them: "28-02-14" and
    // "13:05:42" show as "28.02.14" and "13:05".
    const std::optional<std::string> date = fields.size() > 1 ? BoxDate(fields[0]) : std::nullopt;
    const std::optional<std::string> time = fields.size() > 1 ? BoxTime(fields[1]) : std::nullopt;
    if (!date || !time) {
        messages_.showWarning("Регистратор передал неверные дату и время. Ошибка!");
        page_.setClockButtonsEnabled(true);
        return Outcome::PrinterError;
    }
    page_.showPrinterClock(*date, *time);
    messages_.showMessage(kSuccess);
    page_.paintNow();
    page_.setClockButtonsEnabled(true);
    return Outcome::Done;
}

Outcome ClockAndTaxesOperations::readTaxes() {
    const Outcome outcome =
        JudgedCall([] { return ReadDecimalsAndTaxRates(0, PrinterResultsx, 0); });
    if (outcome != Outcome::Done) {
        messages_.showWarning("Read tax error");
        return outcome;
    }
    // An answer that lacks the mask or any rate leaves the grid as it was, and the warning names
    // what is missing.
    const TaxReading reading = TaxRowsFromAnswer(LastAnswerFields());
    if (!reading.rows) {
        messages_.showWarning("Read tax error\nВ ответе регистратора нет " + reading.missing +
                              ". Таблица налогов не изменена.");
        return Outcome::PrinterError;
    }
    page_.showTaxRows(*reading.rows);
    messages_.showMessage(kSuccess);
    return Outcome::Done;
}

Outcome ClockAndTaxesOperations::setTaxes() {
    const TaxSettingDecision decision = TaxSettingFromGrid(page_.taxRows());
    // A refused grid sends nothing, and the programming password is not read.
    if (!decision.setting) return RefuseInput(messages_, decision.refusal);
    const TaxSetting& setting = *decision.setting;
    const std::string password = passwords_.programmingPassword();
    const Outcome outcome = JudgedCall([&] {
        return SetDecimalsAndTaxRates(0, PrinterResultsx, 0, password.c_str(), 2,
                                      setting.mask.c_str(), setting.rates[0], setting.rates[1],
                                      setting.rates[2], setting.rates[3]);
    });
    return ShowVerdict(messages_, outcome, "Ошибка.", kSuccess);
}
