/*
 * Runs the two modem-page requests through JudgedCall and hands their decoded answers to the page
 * controls. The state report returns a failed outcome without a message of its own. readIdDev
 * tells a timeout from other failures. It shows the received text before checking it, and an
 * ID_DEV that is no whole number ends as a printer error after a warning naming it.
 */
#include "ModemOperations.h"

#include <optional>

#include "Commands.h"
#include "JudgedCall.h"
#include "ServiceVerdict.h"

Outcome ModemOperations::stateReport() {
    // The printer prints the report too only when the page asks for it.
    const char* print = page_.printReport() ? "1" : "0";
    const Outcome outcome = JudgedCall([&] { return SendCommand(0, PrinterResults, 0, 108, print); });
    if (outcome != Outcome::Done) return outcome;
    page_.showModemReport(ModemReportFromAnswer(LastAnswerFields()));
    return Outcome::Done;
}

Outcome ModemOperations::readIdDev() {
    const Outcome outcome = JudgedCall([] { return ReadIdDev(0, PrinterResults, 0); });
    if (TimedOut(outcome)) {
        messages_.showWarning("Ошибка выполнения команды. Таймаут");
        return outcome;
    }
    if (outcome != Outcome::Done) {
        messages_.showWarning("Проверка состояния регистратора:\n  ");
        return outcome;
    }
    const std::vector<std::string> fields = LastAnswerFields();
    const std::string text = fields.empty() ? std::string() : fields[0];
    page_.showIdDevText(text);
    const std::optional<std::int32_t> value = IdDevValue(text);
    if (!value) {
        messages_.showWarning("Значение ID_DEV «" + text +
                              "», переданное регистратором, не является целым "
                              "числом. Ошибка!");
        return Outcome::PrinterError;
    }
    page_.showIdDevValue(*value);
    messages_.showMessage("Успешно!");
    return Outcome::Done;
}
