#include "PrintTest.h"

#include "Commands.h"
#include "LongTestGuard.h"
#include "Results.h"
#include "TypedInteger.h"
#include "TypedField.h"

namespace {

constexpr int kPrintBusyCode = 5;
constexpr std::size_t kLineLength = 35;

}  // namespace

PrintOutcome PrintTest::run() {
    const LongTestGuard guard(around_.LongTestRunning(), LongTest::PrintTest);
    if (!guard.acquired()) {
        around_.showWarning(LongTestRunningText());
        return PrintOutcome::AnotherRunning;
    }
    std::string refusal;
    const std::optional<std::string> typed =
        TypedField(around_.characterText(), "символ", FieldPlace::Last, refusal);
    if (!typed) {
        around_.showWarning(refusal);
        return PrintOutcome::InputRefused;
    }
    const std::string character = typed->substr(0, 1);
    if (character.empty()) {
        around_.showWarning("Не задан символ для печати.\nВведите один символ.");
        return PrintOutcome::InputRefused;
    }
    // A stop left over from a test that had already ended must not end this one at once.
    around_.StopRequested() = false;
    around_.TotalErrors() = 0;
    MainWindowResults().ErrorCount = 0;
    around_.BusyCode() = kPrintBusyCode;
    const std::optional<int> lines = TypedInteger(around_.linesText());
    PrintOutcome outcome = PrintOutcome::InputRefused;
    if (lines)
        outcome = printReceipt(std::string(kLineLength, character[0]), *lines);
    else
        around_.showWarning("Некорректное количество циклов");
    around_.BusyCode() = 0;
    return outcome;
}

// "Отключить" and closing the window end the test before the next line: nothing more is sent, the
// receipt stays open on the printer.
PrintOutcome PrintTest::stop() {
    around_.StopRequested() = false;
    around_.showWarning(
        "Тест остановлен.\nНефискальный чек остался открытым: его закроет «Аннулировать чек».");
    return PrintOutcome::Stopped;
}

// Opens the receipt, prints up to `lines` lines (none below 1) and closes it, also after a
// refused line.
PrintOutcome PrintTest::printReceipt(const std::string& line, int lines) {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    OpenNonFiscalReceipt(0, PrinterResultsx, 0);
    if (results.ErrorCount >= 1) {
        around_.showWarning("Ошибка открытия нефискального чека");
        return PrintOutcome::Failed;
    }
    for (int printed = 0; printed < lines; ++printed) {
        if (around_.StopRequested()) return stop();
        results.ErrorCount = 0;
        PrintNonFiscalText(0, PrinterResultsx, 0, line.c_str());
        if (around_.StopRequested()) return stop();
        if (results.ErrorCount >= 1) {
            around_.showWarning("Ошибка печати нефискального текста");
            ++around_.TotalErrors();
            break;
        }
    }
    results.ErrorCount = 0;
    CloseNonFiscalReceipt(0, PrinterResultsx, 0);
    if (results.ErrorCount >= 1 || around_.TotalErrors() >= 1) {
        around_.showWarning("Ошибка закрытия нефискального чека");
        return PrintOutcome::Failed;
    }
    around_.showMessage("Нефискальный чек - успешно");
    return PrintOutcome::Printed;
}
