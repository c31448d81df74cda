#pragma once

// Judging one library call of a service operation by the main window's result state.

#include <string>
#include <vector>

#include "JudgedCall.h"
#include "RetData.h"

// How an operation ended, for the tools' exit statuses.
enum class OperationOutcome {
    Done,          // the printer did what was asked
    PrinterError,  // the printer reported an error
    NoAnswer,      // no valid answer: timeout, NAK, checksum
    InputRefused,  // the input was refused; nothing was sent
};

// The verdict on the call that returned `returned`, taken right after it.
struct CallVerdict {
    bool failed = false;    // refused before sending, or an error the result routine counted
    bool timedOut = false;  // sent, and no complete answer frame arrived
    OperationOutcome outcome = OperationOutcome::Done;
};
// A call refused before anything was sent (a negative return) is a failure whatever the result
// routine saw; the record it left then belongs to an earlier exchange and is not looked at.
CallVerdict JudgeCall(int returned);
