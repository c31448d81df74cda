#include "NetworkOperations.h"

#include "Commands.h"
#include "MessageBox.h"
#include "Results.h"

namespace {

const char* const kTimedOut = "Ошибка выполнения команды. Таймаут";
const char* const kFailed = "Ошибка выполнения команды!";
const char* const kBadAnswer =
    "Информация переданная регистратором неверна. Чтение данных остановлено.";
const char* const kSuccess = "Успешно!";

// A failure verdict's own message: the line's silence, or any other error.
OperationOutcome ReportFailure(const CallVerdict& verdict) {
    ShowWarning(verdict.timedOut ? kTimedOut : kFailed);
    return verdict.outcome;
}

}  // namespace

OperationOutcome NetworkOperations::readSettings() {
    MainWindowResults().ErrorCount = 0;
    const CallVerdict verdict = JudgeCall(ReadNetworkSettings(0, PrinterResults, 0));
    if (verdict.failed) return ReportFailure(verdict);
    const std::vector<std::string> fields = LastAnswerFields();
    if (fields.size() < kNetworkFields) {
        ShowWarning(kBadAnswer);
        return OperationOutcome::PrinterError;
    }
    const NetworkReading reading = ReadNetworkAnswer(fields);
    around_.showDhcp(reading.dhcp);
    for (std::size_t box = 0; box < reading.decoded.size(); ++box)
        around_.showNetworkBox(static_cast<int>(box), reading.decoded[box]);
    if (!reading.complete()) {
        ShowWarning(kBadAnswer);
        return OperationOutcome::PrinterError;
    }
    ShowMessage(kSuccess);
    return OperationOutcome::Done;
}

// "Ошибка последнего Z-отчета" alone does not fail the write: the modem took the settings.
OperationOutcome NetworkOperations::writeSettings() {
    const NetworkRecordDecision decision = NetworkRecordFromBoxes(around_.networkBoxes());
    if (!decision.data) {
        ShowWarning(decision.refusal);
        return OperationOutcome::InputRefused;
    }
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    CallVerdict verdict = JudgeCall(SendCommand(0, PrinterResults, 0, 36, decision.data->c_str()));
    const std::uint32_t flags = results.LastResult.Flags;
    if (verdict.failed && verdict.outcome == OperationOutcome::PrinterError &&
        !ErrorMessageFor(flags & ~static_cast<std::uint32_t>(rfFmLastRecordError)))
        verdict = CallVerdict{};
    if (verdict.failed) return ReportFailure(verdict);
    ShowMessage(kSuccess);
    return OperationOutcome::Done;
}

OperationOutcome PrintModemReport() {
    MainWindowResults().ErrorCount = 0;
    return JudgeCall(SendCommand(0, PrinterResults, 0, 108, "1")).outcome;
}
