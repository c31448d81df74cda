#include "ModemOperations.h"

#include <optional>

#include "Commands.h"
#include "MessageBox.h"
#include "Results.h"

OperationOutcome ModemOperations::stateReport() {
    const char* print = around_.printReport() ? "1" : "0";
    MainWindowResults().ErrorCount = 0;
    const CallVerdict verdict = JudgeCall(SendCommand(0, PrinterResults, 0, 108, print));
    if (verdict.failed) return verdict.outcome;
    around_.showModemReport(ModemReportFromAnswer(LastAnswerFields()));
    return OperationOutcome::Done;
}

OperationOutcome ModemOperations::readIdDev() {
    MainWindowResults().ErrorCount = 0;
    const CallVerdict verdict = JudgeCall(ReadIdDev(0, PrinterResults, 0));
    if (verdict.timedOut) {
        ShowWarning("Ошибка выполнения команды. Таймаут");
        return verdict.outcome;
    }
    if (verdict.failed) {
        ShowWarning("Проверка состояния регистратора:\n  ");
        return verdict.outcome;
    }
    const std::vector<std::string> fields = LastAnswerFields();
    const std::string text = fields.empty() ? std::string() : fields[0];
    around_.showIdDevText(text);
    const std::optional<std::int32_t> value = IdDevValue(text);
    if (!value) {
        ShowWarning("Значение ID_DEV «" + text +
                    "», переданное регистратором, не является целым "
                    "числом. Ошибка!");
        return OperationOutcome::PrinterError;
    }
    around_.showIdDevValue(*value);
    ShowMessage("Успешно!");
    return OperationOutcome::Done;
}
