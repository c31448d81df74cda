/*
 * Asks the printer for its diagnostics and, only when that succeeds, sets the pass-through from
 * the switches in the answer.
 */
#include "Connecting.h"

#include "Commands.h"
#include "JudgedCall.h"
#include "Link.h"
#include "PassThroughDecision.h"

Outcome IdentifyConnectedPrinter(Messages& messages) {
    const Outcome identified = JudgedCall([] { return GetDiagnostics(0, PrinterResults, 0, 1); });
    if (identified != Outcome::Done) {
        messages.showWarning("Ошибка получения информации");
        return identified;
    }
    // Reads the result the diagnostics call has just left, so no other exchange may run between
    // them.
    SetPassThrough(SwitchesAskForPassThrough(MainWindowResults().LastResult) ? 1 : 0);
    return Outcome::Done;
}
