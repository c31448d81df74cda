/*
 * Prints a non-fiscal receipt of repeated lines as a long test. run takes the LongTestGuard,
 * checks the character, marks BusyCode and reads the line count; printReceipt then opens, fills
 * and closes the receipt. Each printer call is judged by zeroing the shared ErrorCount before it
 * and testing it after. TotalErrors carries a failed line through to the close.
 */
#include "PrintTest.h"

#include "Commands.h"
#include "LongTestGuard.h"
#include "Results.h"
#include "TypedInteger.h"
#include "Windows1251.h"

namespace {

constexpr int kPrintBusyCode = 5;
constexpr std::size_t kLineLength = 35;

}  // namespace

PrintOutcome PrintTest::run() {
    const LongTestGuard guard(around_.LongTestRunning());
    if (!guard.acquired()) {
        around_.showWarning(kLongTestRunningText);
        return PrintOutcome::AnotherRunning;
    }
    // Only the first Windows-1251 byte of the typed text is printed.
    const std::string character = Utf8ToWindows1251(around_.characterText()).substr(0, 1);
    if (character.empty()) {
        around_.showWarning("Не задан символ для печати.\nВведите один символ.");
        return PrintOutcome::InputRefused;
    }
    // printReceipt reads TotalErrors after the close to learn whether a line failed, so it must
    // start at 0.
    around_.TotalErrors() = 0;
    MainWindowResults().ErrorCount = 0;
    around_.BusyCode() = kPrintBusyCode;
    const std::optional<int> lines = TypedInteger(around_.linesText());
    PrintOutcome outcome = PrintOutcome::InputRefused;
    // Each line is kLineLength copies of the character, 35 bytes. A refused count still reaches
    // the BusyCode reset below.
    if (lines)
        outcome = printReceipt(std::string(kLineLength, character[0]), *lines);
    else
        around_.showWarning("Некорректное количество циклов");
    around_.BusyCode() = 0;
    return outcome;
}

// Opens the receipt, prints up to `lines` lines (none below 1) and closes it, also after a
// refused line.
PrintOutcome PrintTest::printReceipt(const std::string& line, int lines) {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    OpenNonFiscalReceipt(0, PrinterResultsx, 0);
    // When opening fails, nothing is printed and no close is sent.
    if (results.ErrorCount >= 1) {
        around_.showWarning("Ошибка открытия нефискального чека");
        return PrintOutcome::Failed;
    }
    // A count of 0 or below prints no line but still opens and closes the receipt.
    for (int printed = 0; printed < lines; ++printed) {
        results.ErrorCount = 0;
        PrintNonFiscalText(0, PrinterResultsx, 0, line.c_str());
        if (results.ErrorCount >= 1) {
            around_.showWarning("Ошибка печати нефискального текста");
            ++around_.TotalErrors();
            // The first refused line stops printing, and the close below still runs.
            break;
        }
    }
    results.ErrorCount = 0;
    CloseNonFiscalReceipt(0, PrinterResultsx, 0);
    // A failed line counted in TotalErrors fails here too, so it is reported with the closing
    // message even when the close itself succeeded.
    if (results.ErrorCount >= 1 || around_.TotalErrors() >= 1) {
        around_.showWarning("Ошибка закрытия нефискального чека");
        return PrintOutcome::Failed;
    }
    around_.showMessage("Нефискальный чек - успешно");
    return PrintOutcome::Printed;
}
