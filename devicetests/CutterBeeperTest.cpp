#include "CutterBeeperTest.h"

#include "Commands.h"
#include "JudgedCall.h"
#include "LongTestGuard.h"
#include "TypedInteger.h"

namespace {

struct Texts {
    const char* failure;
    const char* success;
};

// The single cut says "отрезки", the cutter cycles say "обрезки".
constexpr Texts kSingleTexts[] = {
    {"Ошибка теста отрезки чека", "Тест отрезки чека - успешно"},
    {"Ошибка теста звукового сигнала", "Тест звукового сигнала - успешно"},
};
constexpr Texts kCycleTexts[] = {
    {"Ошибка теста обрезки чека", "Тест обрезки чека - успешно"},
    {"Ошибка теста звукового сигнала", "Тест звукового сигнала - успешно"},
};

const Texts& TextsFor(const Texts (&table)[2], CutterBeeperGroup group) {
    return table[group == CutterBeeperGroup::Cutter ? 0 : 1];
}

constexpr int kCycleBusyCode = 2;

}  // namespace

// True when the printer refused the command or the library refused to send it. The count is
// reset right before the call, so an operation run meanwhile from another page (where the cycles
// let events through) cannot lend its failures to this command.
bool CutterBeeperTest::sendFails(CutterBeeperGroup group) {
    const auto send = group == CutterBeeperGroup::Cutter ? CutReceipt : Beep;
    return JudgedCall([send] { return send(0, PrinterResultsx, 0); }) != Outcome::Done;
}

void CutterBeeperTest::single(CutterBeeperGroup group) {
    around_.showSingleResult(group, {});
    around_.pumpEvents();
    const bool failed = sendFails(group);
    around_.pumpEvents();
    const Texts& texts = TextsFor(kSingleTexts, group);
    around_.showSingleResult(group, failed ? texts.failure : texts.success);
}

Outcome CutterBeeperTest::cycles(CutterBeeperGroup group) {
    const LongTestGuard guard(around_.runState().LongTestRunning, group == CutterBeeperGroup::Cutter
                                                                      ? LongTest::CutterCycles
                                                                      : LongTest::BeeperCycles);
    if (!guard.acquired()) {
        around_.showWarning(LongTestRunningText());
        return Outcome::AnotherRunning;
    }
    around_.showCycleResult(group, {}, {});
    // A typed text that selects no item counts as no selection: no cycles.
    const int cycles = around_.cycleIndex(group) + 1;
    around_.enableCycleControls(group, false);
    around_.runState().BusyCode = kCycleBusyCode;
    // The pause box is disabled while the cycles run, so it is read once, before any command:
    // a bad value then sends nothing instead of stopping after the first command.
    const std::optional<int> pause = TypedInteger(around_.pauseText(group));
    if (!pause || *pause < 0) {
        around_.showWarning("Некорректное количество проходов теста \n   исправьте!!!");
        endCycles(group);
        return Outcome::Refused;
    }
    // A stop left over from a test that had already ended must not end this one at once.
    around_.runState().StopRequested = false;
    int failures = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        around_.letEventsThrough();
        if (around_.runState().StopRequested) return stopCycles(group);
        if (sendFails(group)) ++failures;
        around_.letEventsThrough();
        around_.wait(*pause);  // cut short by "Отключить" and closing the window
        if (around_.runState().StopRequested) return stopCycles(group);
    }
    const Texts& texts = TextsFor(kCycleTexts, group);
    around_.showCycleResult(group, failures != 0 ? texts.failure : texts.success,
                            std::to_string(failures));
    endCycles(group);
    return Outcome::Done;
}

// "Отключить" and closing the window end the cycles between two commands; no verdict.
Outcome CutterBeeperTest::stopCycles(CutterBeeperGroup group) {
    around_.runState().StopRequested = false;
    around_.showWarning("Тест остановлен");
    endCycles(group);
    return Outcome::Stopped;
}

void CutterBeeperTest::endCycles(CutterBeeperGroup group) {
    around_.enableCycleControls(group, true);
    around_.runState().BusyCode = 0;
}
