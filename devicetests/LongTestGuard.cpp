/*
 * Lets one long test at a time hold a shared bool flag. The guard sets the flag only when it was
 * clear, and on destruction clears it only if this guard was the one that set it. It also records
 * which test holds the flag, so LongTestRunningText can name the running test in its refusal.
 */
#include "LongTestGuard.h"

namespace {

// The test that holds the flag: one window, one thread, one long test at a time.
LongTest g_holder = LongTest::Endurance;

}  // namespace

LongTestGuard::LongTestGuard(bool& longTestRunning, LongTest test)
    : running_(longTestRunning), acquired_(!longTestRunning) {
    // A refused guard leaves both the flag and the holder untouched, so the message names the test
    // that is running.
    if (!acquired_) return;
    running_ = true;
    g_holder = test;
}

LongTestGuard::~LongTestGuard() {
    if (acquired_) running_ = false;
}

std::string LongTestRunningText() {
    const char* const kByDisconnecting =
        "Дождитесь его окончания или нажмите «Отключить»: тест закончится после текущего ";
    // PrintTest breaks out of the switch and shares the final return with any other value.
    switch (g_holder) {
        case LongTest::Endurance:
            return "Уже выполняется тест РРО.\nОстановите его кнопкой «Стоп» на странице "
                   "«Тест РРО» или дождитесь его окончания.";
        case LongTest::DisplayAlphabet:
            return "Уже выполняется тест индикаторов клиента.\nОстановите его кнопкой «Стоп» на "
                   "странице «Индикаторы клиента» или дождитесь его окончания.";
        case LongTest::CutterCycles:
            return std::string("Уже выполняется тест обрезки чека.\n") + kByDisconnecting + "цикла.";
        case LongTest::BeeperCycles:
            return std::string("Уже выполняется тест звукового сигнала.\n") + kByDisconnecting +
                   "цикла.";
        case LongTest::PrintTest:
            break;
    }
    return std::string("Уже выполняется тест печати.\n") + kByDisconnecting + "строки.";
}
