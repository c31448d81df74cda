#pragma once

// One command call and its verdict, in one step: the error count of the window's result state is
// cleared, the call made, and what the result routine counted judged. Every engine makes its
// calls through here instead of clearing and reading ErrorCount by hand.

#include <string>
#include <utility>
#include <vector>

#include "Outcome.h"
#include "Results.h"

// The verdict on a call that returned `returned`, taken right after it from `results`:
// - Refused for a negative return: the library refused it before sending (busy, not open, an
//   argument it rejects); its record belongs to an earlier exchange and is not looked at;
// - NoAnswer when the routine counted an error and one of the counted records says timeout, NAK
//   or checksum (a command of two exchanges is judged by both);
// - PrinterError when it counted only other errors;
// - Done otherwise.
Outcome CallOutcome(int returned, const ResultState& results = MainWindowResults());

// Clears the error count (and its flags) of `results`, makes the call (a callable returning the command's int)
// and judges it: Outcome::Done only when nothing went wrong.
template <typename Call>
Outcome JudgedCall(Call&& call, ResultState& results = MainWindowResults()) {
    results.ErrorCount = 0;
    results.CountedFlags = 0;
    const int returned = std::forward<Call>(call)();
    return CallOutcome(returned, results);
}

// The answer fields of the last result in `results`, as UTF-8 texts.
std::vector<std::string> LastAnswerFields(const ResultState& results = MainWindowResults());
