/*
 * Each command's result record goes through one of the PrinterResults routines. The routine keeps
 * a copy in the ResultState bound for the calling thread and looks up the first error flag in
 * kErrorTable. It shows that error (or a refusal message), except in PrinterResultsy, which only
 * counts, then counts the exchange and hands the record to the watcher. Until a window binds a
 * state through g_main or g_dialog, a thread_local fallback state takes the writes.
 */
#include "Results.h"

#include <cstring>

#include "Link.h"
#include "MessageBox.h"
#include "PortLoss.h"
#include "Windows1251.h"

namespace {

struct ErrorRow {
    std::uint32_t flag;
    const char* message;
};

// In the order they are looked at: one exchange reports only its first error. The 0x00100000
// row (room for only 50 Z reports) is kept for completeness; the link never sets that flag.
constexpr ErrorRow kErrorTable[] = {
    {rfRefused, "Команда не отправлена"},  // shown as RefusalMessage, with the reason
    {rfSyntaxError, "Синтаксическая ошибка"},
    {rfInvalidCommand, "Неверная команда"},
    {rfClockNotSet, "Дата и время неверны"},
    {rfPrinterFault, "Ошибка печати"},
    {rfOverflow, "Арифметическое переполнение"},
    {rfNotAllowed, "Команда не разрешена"},
    {rfRamReset, "Обнуление ОЗУ"},
    {rfRamDestroyed, "Обнуление ОЗУ"},
    {rfPaperOut, "Нет бумаги"},
    {rfNoFiscalMemory, "Не модуля фиск. памяти"},
    {0x00100000, "В фиск. памяти мало места"},
    {rfFmWriteError, "Ошибка записи в фиск. память"},
    {rfFmFull, "Фиск. память переполнена"},
    {rfFmReadOnly, "Запись в фиск. память запрещена"},
    {rfFmLastRecordError, "Ошибка последнего Z-отчета"},
    {rfChecksumError, "Ошибка протокола"},
    {rfNak, "Ошибка приема команды"},
    {rfTimeout, "Таймаут"},
    {rfGeneralError, "Общая ошибка"},
    {rfFmGeneralError, "Общая ошибка фиск. памяти"},
};

ResultState& fallbackMain() {
    static thread_local ResultState state;
    return state;
}

ResultState& fallbackDialog() {
    static thread_local ResultState state;
    return state;
}

// Per thread, as the link is: each printer of a burn-in has its own windows' state.
thread_local ResultState* g_main = nullptr;
thread_local ResultState* g_dialog = nullptr;
thread_local ResultWatcher g_watcher;

void Watch(const RetData& result) {
    if (g_watcher) g_watcher(result);
}

// One exchange adds one to ErrorCount however many flags it carries, and all its flags, not only
// the one shown, go into CountedFlags.
void CountError(ResultState& state, std::uint32_t flags) {
    ++state.ErrorCount;
    state.CountedFlags |= flags;
}

// The record is stored before it is judged, so LastResult holds records without errors too; a lost
// port is counted with no message here, a record with no flag from the table is neither shown nor
// counted, and Watch runs on every path.
void ReportFirstError(ResultState& state, RetData& result) {
    state.LastResult = result;
    if (CheckPortLoss()) {
        CountError(state, result.Flags);  // told once, in place of "Таймаут"
    } else if (const char* message = ErrorMessageFor(result.Flags)) {
        ShowWarning(result.Flags & rfRefused ? RefusalMessage(result) : message);
        CountError(state, result.Flags);
    }
    Watch(result);
}

}  // namespace

void WatchResults(ResultWatcher watcher) {
    g_watcher = std::move(watcher);
}

void BindMainWindowResults(ResultState* state) {
    g_main = state;
}
void BindStateDialogResults(ResultState* state) {
    g_dialog = state;
}
ResultState& MainWindowResults() {
    return g_main ? *g_main : fallbackMain();
}
ResultState& StateDialogResults() {
    return g_dialog ? *g_dialog : fallbackDialog();
}

std::string RefusalMessage(const RetData& result) {
    // A command is shown by its name, converted from Windows-1251 to UTF-8, only when the record
    // carries one that differs from CommandName(0); otherwise its number is shown.
    const bool named = result.CmdName && std::strcmp(result.CmdName, CommandName(0)) != 0;
    const std::string command =
        named ? "«" + Windows1251ToUtf8(result.CmdName) + "»" : std::to_string(result.Cmd);
    return "Команда " + command + " не отправлена на регистратор: " + RefusalReason();
}

const char* ErrorMessageFor(std::uint32_t flags) {
    for (const ErrorRow& row : kErrorTable)
        if (flags & row.flag) return row.message;
    return nullptr;
}

void PrinterResults(RetData& result) {
    ReportFirstError(MainWindowResults(), result);
}
void PrinterResultsx(RetData& result) {
    ReportFirstError(MainWindowResults(), result);
}
void PrinterResults3(RetData& result) {
    ReportFirstError(StateDialogResults(), result);
}

void PrinterResultsy(RetData& result) {
    ResultState& state = MainWindowResults();
    state.LastResult = result;
    std::uint32_t flags = result.Flags;
    // Only for command 36, rfFmLastRecordError is cleared from the flags that are judged and
    // counted; LastResult and the watcher still get the record's flags unchanged.
    if (result.Cmd == 36) flags &= ~static_cast<std::uint32_t>(rfFmLastRecordError);
    if (CheckPortLoss() || ErrorMessageFor(flags)) CountError(state, flags);
    Watch(result);
}
