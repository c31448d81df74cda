#include "ClockAndTaxesOperations.h"

#include <optional>

#include "Commands.h"
#include "MessageBox.h"
#include "Results.h"
#include "TypedField.h"

namespace {

const char* const kClockFailure = "Ошибка установки времени -\n повторите !";
const char* const kSuccess = "Успешно!";

}  // namespace

// The printer is asked for its status first; what that request meets does not count.
void ClockAndTaxesOperations::askStatusQuietly() {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    GetStatus(0, PrinterResults, 0, 0);
    results.ErrorCount = 0;
}

OperationOutcome ClockAndTaxesOperations::clockFailure(OperationOutcome outcome) {
    ShowWarning(kClockFailure);
    around_.setClockButtonsEnabled(true);
    return outcome;
}

OperationOutcome ClockAndTaxesOperations::setClock() {
    around_.takeClockReading();
    const std::string dateText = around_.dateText();
    const std::optional<std::string> date = PrinterDate(dateText);
    if (!date) {
        ShowWarning("Неверная дата «" + dateText + "». Ошибка!");
        return OperationOutcome::InputRefused;
    }
    std::string refusal;
    const std::optional<std::string> time =
        TypedField(around_.timeText(), "Время", FieldPlace::Last, refusal);
    if (!time) {
        ShowWarning(refusal);
        return OperationOutcome::InputRefused;
    }
    around_.setClockButtonsEnabled(false);
    askStatusQuietly();
    const CallVerdict verdict =
        JudgeCall(SetDateTime(0, PrinterResults, 0, date->c_str(), time->c_str()));
    if (verdict.failed) return clockFailure(verdict.outcome);
    ShowMessage(kSuccess);
    around_.clockWasSet();
    around_.paintNow();
    around_.setClockButtonsEnabled(true);
    return OperationOutcome::Done;
}

OperationOutcome ClockAndTaxesOperations::readClock() {
    around_.setClockButtonsEnabled(false);
    askStatusQuietly();
    const CallVerdict verdict = JudgeCall(GetDateTime(0, PrinterResults, 0));
    if (verdict.failed) return clockFailure(verdict.outcome);
    // The printer answers "DD-MM-YY HH:MM:SS"; the link splits date and time into two fields.
    const std::vector<std::string> fields = LastAnswerFields();
    const std::optional<std::string> date = fields.size() > 1 ? BoxDate(fields[0]) : std::nullopt;
    const std::optional<std::string> time = fields.size() > 1 ? BoxTime(fields[1]) : std::nullopt;
    if (!date || !time) {
        ShowWarning("Регистратор передал неверные дату и время. Ошибка!");
        around_.setClockButtonsEnabled(true);
        return OperationOutcome::PrinterError;
    }
    around_.showPrinterClock(*date, *time);
    ShowMessage(kSuccess);
    around_.paintNow();
    around_.setClockButtonsEnabled(true);
    return OperationOutcome::Done;
}

OperationOutcome ClockAndTaxesOperations::readTaxes() {
    MainWindowResults().ErrorCount = 0;
    const CallVerdict verdict = JudgeCall(ReadDecimalsAndTaxRates(0, PrinterResultsx, 0));
    if (verdict.failed) {
        ShowWarning("Read tax error");
        return verdict.outcome;
    }
    const TaxReading reading = TaxRowsFromAnswer(LastAnswerFields());
    if (!reading.rows) {
        ShowWarning("Read tax error\nВ ответе регистратора нет " + reading.missing +
                    ". Таблица налогов не изменена.");
        return OperationOutcome::PrinterError;
    }
    around_.showTaxRows(*reading.rows);
    ShowMessage(kSuccess);
    return OperationOutcome::Done;
}

OperationOutcome ClockAndTaxesOperations::setTaxes() {
    const TaxSettingDecision decision = TaxSettingFromGrid(around_.taxRows());
    if (!decision.setting) {
        ShowWarning(decision.refusal);
        return OperationOutcome::InputRefused;
    }
    const TaxSetting& setting = *decision.setting;
    const std::string password = around_.programmingPassword();
    MainWindowResults().ErrorCount = 0;
    const CallVerdict verdict = JudgeCall(SetDecimalsAndTaxRates(
        0, PrinterResultsx, 0, password.c_str(), 2, setting.mask.c_str(), setting.rates[0],
        setting.rates[1], setting.rates[2], setting.rates[3]));
    if (verdict.failed) {
        ShowWarning("Ошибка.");
        return verdict.outcome;
    }
    ShowMessage(kSuccess);
    return OperationOutcome::Done;
}
