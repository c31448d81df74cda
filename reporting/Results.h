#pragma once

// Result routines: the callbacks every command call names. Each keeps a copy of the record in
// its window's ResultState, reports the first error flag of the record and counts it.

#include <cstdint>
#include <functional>
#include <string>

#include "RetData.h"

// What a window that issues commands keeps of their results.
struct ResultState {
    RetData LastResult{};  // the record of the most recent exchange delivered to this window
    int ErrorCount = 0;    // exchanges with an error flag since the handler last set it to 0
    // The flags of the exchanges counted in ErrorCount, together: a command of two exchanges
    // (a close that sends two requests) is judged by both, not by its last alone.
    std::uint32_t CountedFlags = 0;
};

// The windows whose state the routines write. Until a window binds its own, they write a
// state of their own, so no call is ever lost. Bindings and the watcher hold for the calling
// thread only, as its link does.
void BindMainWindowResults(ResultState* state);
void BindStateDialogResults(ResultState* state);
ResultState& MainWindowResults();
ResultState& StateDialogResults();

// Main window: copy, report the first error in a message box, count it.
void PrinterResults(RetData& result);
void PrinterResultsx(RetData& result);
// Main window: copy and count without a message; for command 36, rfFmLastRecordError is no error.
void PrinterResultsy(RetData& result);
// Incorrect-state dialog: as PrinterResults on the dialog's own state.
void PrinterResults3(RetData& result);

// Called with every record a result routine receives, after the routine has kept and reported
// it: a tool that judges a whole operation sees each exchange. Pass nullptr to stop watching.
using ResultWatcher = std::function<void(const RetData& result)>;
void WatchResults(ResultWatcher watcher);

// A refused call (rfRefused) counts as an error like any error flag; the routines that show
// messages show RefusalMessage for it.

// The message of the first error flag set in `flags` (UTF-8), or nullptr when none is.
const char* ErrorMessageFor(std::uint32_t flags);
// What a refused call shows: that the command was not sent, which one, and why (UTF-8).
std::string RefusalMessage(const RetData& result);
