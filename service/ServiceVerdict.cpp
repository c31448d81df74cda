/*
 * Shows how an operation ended and passes its outcome on. TimedOut reads the main window's counted
 * flags, so it only fits outcomes that were judged there.
 */
#include "ServiceVerdict.h"

#include "Results.h"

Outcome ShowVerdict(Messages& messages, Outcome outcome, const char* failure,
                    const char* success) {
    if (outcome == Outcome::Done)
        messages.showMessage(success);
    else
        messages.showWarning(failure);
    return outcome;
}

Outcome RefuseInput(Messages& messages, const std::string& message) {
    messages.showWarning(message);
    return Outcome::Refused;
}

bool TimedOut(Outcome outcome) {
    return outcome == Outcome::NoAnswer && (MainWindowResults().CountedFlags & rfTimeout);
}
