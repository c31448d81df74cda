#pragma once

// Setting and reading the printer's clock, reading and setting its tax rates. Every exchange
// goes through the main window's result routines (their messages through the message seam);
// the operations show their own verdicts through the host.

#include "ClockAndTaxesControls.h"
#include "Host.h"
#include "Outcome.h"

class ClockAndTaxesOperations {
  public:
    ClockAndTaxesOperations(Messages& messages, Passwords& passwords,
                            ClockAndTaxesControls& controls)
        : messages_(messages), passwords_(passwords), page_(controls) {}

    // Writes the date and time of the boxes to the printer (command 61).
    Outcome setClock();
    // Reads the printer's date and time into the boxes (command 62).
    Outcome readClock();
    // Reads the enable mask and the rates into the grid (command 83, empty data).
    Outcome readTaxes();
    // Writes the mask and rates of the grid with the programming password (command 83).
    Outcome setTaxes();

  private:
    Outcome clockFailure(Outcome outcome);

    Messages& messages_;
    Passwords& passwords_;
    ClockAndTaxesControls& page_;
};
