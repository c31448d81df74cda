/*
 * Runs the diagnostics query against the dialog's own result state and lists each problem that
 * PrinterStateProblems finds in those flags; a failed query warns and lists nothing.
 */
#include "PrinterStateCheck.h"

#include "Commands.h"
#include "JudgedCall.h"
#include "PrinterReadiness.h"

Outcome CheckPrinterState(Messages& messages, StateProblemsControls& view) {
    ResultState& dialog = StateDialogResults();
    const Outcome outcome =
        JudgedCall([] { return GetDiagnostics(0, PrinterResults3, 0, 1); }, dialog);
    if (outcome != Outcome::Done) {
        messages.showWarning("Ошибка получения информации");
        return outcome;
    }
    for (const std::string& problem : PrinterStateProblems(dialog.LastResult.Flags))
        view.listProblem(problem);
    return Outcome::Done;
}
