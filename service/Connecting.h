#pragma once

// What connecting does once the port is open: the printer's identification and, from its
// switches, whether data pass the link untranslated.

#include "Host.h"
#include "Outcome.h"

// Asks the printer for its diagnostics (command 90, the main window's result routine
// PrinterResults) and sets the pass-through from switch Sw4: on when it is "0". Returns Done
// then; otherwise the identification's outcome after "Ошибка получения информации", with the
// pass-through as it was. The port stays open either way.
Outcome IdentifyConnectedPrinter(Messages& messages);
