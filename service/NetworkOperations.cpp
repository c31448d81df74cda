/*
 * Drives the network page's read and write through JudgedCall, decoding the answer or encoding the
 * boxes with the network settings routines. Reading needs all eight fields. It shows DHCP and each
 * box decoded before any bad field, then fails if a box stayed undecoded, so a partly filled page
 * is left behind. Writing refuses bad boxes before anything is sent.
 */
#include "NetworkOperations.h"

#include "Commands.h"
#include "JudgedCall.h"
#include "ServiceVerdict.h"

namespace {

const char* const kTimedOut = "Ошибка выполнения команды. Таймаут";
const char* const kFailed = "Ошибка выполнения команды!";
const char* const kBadAnswer =
    "Информация переданная регистратором неверна. Чтение данных остановлено.";
const char* const kSuccess = "Успешно!";

}  // namespace

// A failure's own message: the line's silence, or any other error.
Outcome NetworkOperations::reportFailure(Outcome outcome) {
    messages_.showWarning(TimedOut(outcome) ? kTimedOut : kFailed);
    return outcome;
}

Outcome NetworkOperations::readSettings() {
    const Outcome outcome = JudgedCall([] { return ReadNetworkSettings(0, PrinterResults, 0); });
    if (outcome != Outcome::Done) return reportFailure(outcome);
    const std::vector<std::string> fields = LastAnswerFields();
    // A short answer is refused before the page is touched.
    if (fields.size() < kNetworkFields) {
        messages_.showWarning(kBadAnswer);
        return Outcome::PrinterError;
    }
    const NetworkReading reading = ReadNetworkAnswer(fields);
    page_.showDhcp(reading.dhcp);
    for (std::size_t box = 0; box < reading.decoded.size(); ++box)
        page_.showNetworkBox(static_cast<int>(box), reading.decoded[box]);
    if (!reading.complete()) {
        messages_.showWarning(kBadAnswer);
        return Outcome::PrinterError;
    }
    messages_.showMessage(kSuccess);
    return Outcome::Done;
}

// "Ошибка последнего Z-отчета" alone does not fail the write: the modem took the settings.
Outcome NetworkOperations::writeSettings() {
    const NetworkRecordDecision decision = NetworkRecordFromBoxes(page_.networkBoxes());
    if (!decision.data) return RefuseInput(messages_, decision.refusal);
    Outcome outcome = JudgedCall(
        [&] { return SendCommand(0, PrinterResults, 0, 36, decision.data->c_str()); });
    // Read right after the call, before another exchange can replace the last result.
    const std::uint32_t flags = MainWindowResults().LastResult.Flags;
    // The error stands only while some flag besides the last-record error still yields a message;
    // with that flag alone the outcome becomes Done.
    if (outcome == Outcome::PrinterError &&
        !ErrorMessageFor(flags & ~static_cast<std::uint32_t>(rfFmLastRecordError)))
        outcome = Outcome::Done;
    if (outcome != Outcome::Done) return reportFailure(outcome);
    messages_.showMessage(kSuccess);
    return Outcome::Done;
}

Outcome PrintModemReport() {
    return JudgedCall([] { return SendCommand(0, PrinterResults, 0, 108, "1"); });
}
