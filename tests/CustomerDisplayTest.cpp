/*
 * Customer-display checks driven through around_. alphabet repeats a pass over every display
 * window a typed number of times; character and lines send a single pair of rows. Only the upper
 * row is judged, by whether the shared ErrorCount rose during the call. alphabet holds the
 * LongTestGuard, sets BusyCode and clears the display, and each of its exits after that goes
 * through finish.
 */
#include "CustomerDisplayTest.h"

#include "Commands.h"
#include "DisplayAlphabet.h"
#include "LongTestGuard.h"
#include "Results.h"
#include "TypedInteger.h"
#include "Windows1251.h"

namespace {

constexpr int kAlphabetBusyCode = 2;

void SendLowerRow(std::string text) {
    // The lower row's result is never read, so its failures do not count toward any verdict.
    DisplayLowerRow(0, PrinterResultsx, 0, text.data());
}

// Sends the upper row; true when the printer or the library refused it.
bool UpperRowFails(std::string text) {
    ResultState& results = MainWindowResults();
    // ErrorCount is zeroed first, so a count of 1 or more after the call belongs to this row
    // alone.
    results.ErrorCount = 0;
    DisplayUpperRow(0, PrinterResultsx, 0, text.data());
    return results.ErrorCount >= 1;
}

}  // namespace

AlphabetOutcome CustomerDisplayTest::alphabet() {
    const LongTestGuard guard(around_.LongTestRunning());
    if (!guard.acquired()) {
        around_.showWarning(kLongTestRunningText);
        return AlphabetOutcome::AnotherRunning;
    }
    // When the text gives no number, the test is refused before anything is sent. A count of 0 or
    // below runs no repetition, and the verdict is success.
    const std::optional<int> repetitions = TypedInteger(around_.repetitionsText());
    if (!repetitions) {
        around_.showWarning("Некорректное количество проходов теста \n   исправьте!!!");
        return AlphabetOutcome::RepetitionsRefused;
    }
    // A stop left over from a test that had already ended must not end this one at once.
    around_.StopRequested() = false;
    around_.showRunning(true);
    // finish sets BusyCode back to 0 on both the stopped and the finished paths.
    around_.BusyCode() = kAlphabetBusyCode;
    ClearDisplay(0, PrinterResultsx, 0);
    int failures = 0;
    // repetition zeroes failures before its upper-row pass, so the verdict reflects the last
    // completed repetition only.
    for (int done = 0; done < *repetitions; ++done) {
        if (repetition(failures) == Flow::Stop) {
            around_.showMessage("Тест остановлен");
            // The request is cleared so it does not end the next test at once.
            around_.StopRequested() = false;
            finish();
            return AlphabetOutcome::Stopped;
        }
    }
    showVerdict(failures != 0);
    finish();
    return AlphabetOutcome::Finished;
}

// Walks the alphabet through the lower row, then the upper row. `failures` counts the upper-row
// failures of this repetition only.
CustomerDisplayTest::Flow CustomerDisplayTest::repetition(int& failures) {
    // A stop pressed between repetitions ends the test here, before any window is sent.
    if (stopWhenRequested() == Flow::Stop) return Flow::Stop;
    for (int window = 0; window < kDisplayWindows; ++window) {
        around_.letEventsThrough();
        SendLowerRow(DisplayWindow(window));
        if (stopWhenRequested() == Flow::Stop) return Flow::Stop;
    }
    failures = 0;
    for (int window = 0; window < kDisplayWindows; ++window) {
        around_.letEventsThrough();
        if (UpperRowFails(DisplayWindow(window))) ++failures;
        // No extra event pass follows the send, so a stop pressed during it is seen only after
        // that window went out.
        if (around_.StopRequested()) return Flow::Stop;
    }
    return Flow::Next;
}

CustomerDisplayTest::Flow CustomerDisplayTest::stopWhenRequested() {
    around_.letEventsThrough();
    // Events go through first, so a pressed Стоп has already set StopRequested when it is read.
    return around_.StopRequested() ? Flow::Stop : Flow::Next;
}

void CustomerDisplayTest::finish() {
    around_.showRunning(false);
    // The display is cleared again so no test pattern is left showing.
    around_.BusyCode() = 0;
    ClearDisplay(0, PrinterResultsx, 0);
}

void CustomerDisplayTest::showVerdict(bool failed) {
    if (failed)
        around_.showWarning("Ошибка теста индикаторов клиента");
    else
        around_.showMessage("Тест индикаторов клиента - успешно");
}

void CustomerDisplayTest::character() {
    // Only the first Windows-1251 byte of the typed text is used. Empty text gives an empty
    // string, which is refused below.
    const std::string character = Utf8ToWindows1251(around_.characterText()).substr(0, 1);
    if (character.empty()) {
        around_.showWarning("Не задан символ для вывода.\nВведите один символ.");
        return;
    }
    // The chosen byte fills a whole window: kDisplayWindowLength copies of it.
    const std::string row(kDisplayWindowLength, character[0]);
    around_.letEventsThrough();
    SendLowerRow(row);
    showVerdict(UpperRowFails(row));
}

void CustomerDisplayTest::lines() {
    SendLowerRow(Utf8ToWindows1251(around_.lowerRowText()));
    // The lower row is sent before the upper one, and only the upper row decides the verdict.
    showVerdict(UpperRowFails(Utf8ToWindows1251(around_.upperRowText())));
}
