#include "PrintTest.h"

#include "Commands.h"
#include "JudgedCall.h"
#include "LongTestGuard.h"
#include "TypedField.h"
#include "TypedInteger.h"

namespace {

constexpr int kPrintBusyCode = 5;
constexpr std::size_t kLineLength = 35;

// How a failed step ends the test: without an answer, or with the printer's error.
Outcome Failed(Outcome step) {
    return step == Outcome::NoAnswer ? Outcome::NoAnswer : Outcome::PrinterError;
}

}  // namespace

Outcome PrintTest::run() {
    const LongTestGuard guard(around_.runState().LongTestRunning, LongTest::PrintTest);
    if (!guard.acquired()) {
        around_.showWarning(LongTestRunningText());
        return Outcome::AnotherRunning;
    }
    std::string refusal;
    const std::optional<std::string> typed =
        TypedField(around_.characterText(), "символ", FieldPlace::Last, refusal);
    if (!typed) {
        around_.showWarning(refusal);
        return Outcome::Refused;
    }
    const std::string character = typed->substr(0, 1);
    if (character.empty()) {
        around_.showWarning("Не задан символ для печати.\nВведите один символ.");
        return Outcome::Refused;
    }
    // A stop left over from a test that had already ended must not end this one at once.
    around_.runState().StopRequested = false;
    around_.runState().TotalErrors = 0;
    around_.runState().BusyCode = kPrintBusyCode;
    const std::optional<int> lines = TypedInteger(around_.linesText());
    Outcome outcome = Outcome::Refused;
    if (lines)
        outcome = printReceipt(std::string(kLineLength, character[0]), *lines);
    else
        around_.showWarning("Некорректное количество циклов");
    around_.runState().BusyCode = 0;
    return outcome;
}

// "Отключить" and closing the window end the test before the next line: nothing more is sent, the
// receipt stays open on the printer.
Outcome PrintTest::stop() {
    around_.runState().StopRequested = false;
    around_.showWarning(
        "Тест остановлен.\nНефискальный чек остался открытым: его закроет «Аннулировать чек».");
    return Outcome::Stopped;
}

// Opens the receipt, prints up to `lines` lines (none below 1) and closes it, also after a
// refused line.
Outcome PrintTest::printReceipt(const std::string& line, int lines) {
    const Outcome opened = JudgedCall([] { return OpenNonFiscalReceipt(0, PrinterResultsx, 0); });
    if (opened != Outcome::Done) {
        around_.showWarning("Ошибка открытия нефискального чека");
        return Failed(opened);
    }
    Outcome printed = Outcome::Done;
    for (int count = 0; count < lines; ++count) {
        if (around_.runState().StopRequested) return stop();
        printed =
            JudgedCall([&] { return PrintNonFiscalText(0, PrinterResultsx, 0, line.c_str()); });
        if (around_.runState().StopRequested) return stop();
        if (printed != Outcome::Done) {
            around_.showWarning("Ошибка печати нефискального текста");
            ++around_.runState().TotalErrors;
            break;
        }
    }
    const Outcome closed = JudgedCall([] { return CloseNonFiscalReceipt(0, PrinterResultsx, 0); });
    if (closed != Outcome::Done || around_.runState().TotalErrors >= 1) {
        around_.showWarning("Ошибка закрытия нефискального чека");
        return Failed(closed != Outcome::Done ? closed : printed);
    }
    around_.showMessage("Нефискальный чек - успешно");
    return Outcome::Done;
}
