#include "CustomerDisplayTest.h"

#include "Commands.h"
#include "DisplayAlphabet.h"
#include "JudgedCall.h"
#include "LongTestGuard.h"
#include "TypedField.h"
#include "TypedInteger.h"

namespace {

constexpr int kAlphabetBusyCode = 2;

// Sends the lower row; true when the printer or the library refused it.
bool LowerRowFails(std::string text) {
    return JudgedCall([&] { return DisplayLowerRow(0, PrinterResultsx, 0, text.data()); }) !=
           Outcome::Done;
}

// Sends the upper row; true when the printer or the library refused it.
bool UpperRowFails(std::string text) {
    return JudgedCall([&] { return DisplayUpperRow(0, PrinterResultsx, 0, text.data()); }) !=
           Outcome::Done;
}

}  // namespace

Outcome CustomerDisplayTest::alphabet() {
    const LongTestGuard guard(around_.runState().LongTestRunning, LongTest::DisplayAlphabet);
    if (!guard.acquired()) {
        around_.showWarning(LongTestRunningText());
        return Outcome::AnotherRunning;
    }
    const std::optional<int> repetitions = TypedInteger(around_.repetitionsText());
    if (!repetitions) {
        around_.showWarning("Некорректное количество проходов теста \n   исправьте!!!");
        return Outcome::Refused;
    }
    // A stop left over from a test that had already ended must not end this one at once.
    around_.runState().StopRequested = false;
    around_.showRunning(true);
    around_.runState().BusyCode = kAlphabetBusyCode;
    ClearDisplay(0, PrinterResultsx, 0);
    int failures = 0;
    for (int done = 0; done < *repetitions; ++done) {
        if (repetition(failures) == Flow::Stop) {
            around_.showMessage("Тест остановлен");
            around_.runState().StopRequested = false;
            finish();
            return Outcome::Stopped;
        }
    }
    showVerdict(failures != 0);
    finish();
    return Outcome::Done;
}

// Walks the alphabet through the lower row, then the upper row. `failures` counts every refused
// row command of the run: a window the display did not show fails the test in any repetition.
CustomerDisplayTest::Flow CustomerDisplayTest::repetition(int& failures) {
    if (stopWhenRequested() == Flow::Stop) return Flow::Stop;
    for (int window = 0; window < kDisplayWindows; ++window) {
        around_.letEventsThrough();
        if (LowerRowFails(DisplayWindow(window))) ++failures;
        if (stopWhenRequested() == Flow::Stop) return Flow::Stop;
    }
    for (int window = 0; window < kDisplayWindows; ++window) {
        around_.letEventsThrough();
        if (UpperRowFails(DisplayWindow(window))) ++failures;
        if (around_.runState().StopRequested) return Flow::Stop;
    }
    return Flow::Next;
}

CustomerDisplayTest::Flow CustomerDisplayTest::stopWhenRequested() {
    around_.letEventsThrough();
    return around_.runState().StopRequested ? Flow::Stop : Flow::Next;
}

void CustomerDisplayTest::finish() {
    around_.showRunning(false);
    around_.runState().BusyCode = 0;
    ClearDisplay(0, PrinterResultsx, 0);
}

void CustomerDisplayTest::showVerdict(bool failed) {
    if (failed)
        around_.showWarning("Ошибка теста индикаторов клиента");
    else
        around_.showMessage("Тест индикаторов клиента - успешно");
}

// The typed text in Windows-1251; nothing, with the reason shown, when it holds a character the
// printer lacks.
std::optional<std::string> CustomerDisplayTest::typed(const std::string& text, const char* field) {
    std::string refusal;
    std::optional<std::string> windows1251 = TypedField(text, field, FieldPlace::Last, refusal);
    if (!windows1251) around_.showWarning(refusal);
    return windows1251;
}

void CustomerDisplayTest::character() {
    const std::optional<std::string> typedCharacter = typed(around_.characterText(), "Символ");
    if (!typedCharacter) return;
    const std::string character = typedCharacter->substr(0, 1);
    if (character.empty()) {
        around_.showWarning("Не задан символ для вывода.\nВведите один символ.");
        return;
    }
    const std::string row(kDisplayWindowLength, character[0]);
    around_.pumpEvents();
    const bool lowerFailed = LowerRowFails(row);
    showVerdict(UpperRowFails(row) || lowerFailed);
}

void CustomerDisplayTest::lines() {
    const std::optional<std::string> upper = typed(around_.upperRowText(), "Верхняя строка");
    if (!upper) return;
    const std::optional<std::string> lower = typed(around_.lowerRowText(), "Нижняя строка");
    if (!lower) return;
    const bool lowerFailed = LowerRowFails(*lower);
    showVerdict(UpperRowFails(*upper) || lowerFailed);
}
