#pragma once

// The incorrect-state dialog's own query: why the printer may not be tested, one line per
// problem. The exchange goes to the dialog's result state (PrinterResults3), never the main
// window's.

#include <string>

#include "Host.h"
#include "Outcome.h"

// Where the problem lines go, in the order they are found.
class StateProblemsControls {
  public:
    virtual ~StateProblemsControls() = default;
    virtual void listProblem(const std::string& line) = 0;  // UTF-8
};

// Asks the printer for its diagnostics and lists each problem its state shows. When the query
// fails: "Ошибка получения информации", nothing listed, the query's outcome returned.
Outcome CheckPrinterState(Messages& messages, StateProblemsControls& view);
