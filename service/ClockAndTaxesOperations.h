#pragma once

// Setting and reading the printer's clock, reading and setting its tax rates. Every exchange
// goes through the main window's result routines (their messages through the message seam);
// the operations show their own verdicts the same way.

#include "ClockAndTaxesSurroundings.h"
#include "OperationCall.h"

class ClockAndTaxesOperations {
  public:
    explicit ClockAndTaxesOperations(ClockAndTaxesSurroundings& surroundings)
        : around_(surroundings) {}

    // Writes the date and time of the boxes to the printer (command 61).
    OperationOutcome setClock();
    // Reads the printer's date and time into the boxes (command 62).
    OperationOutcome readClock();
    // Reads the enable mask and the rates into the grid (command 83, empty data).
    OperationOutcome readTaxes();
    // Writes the mask and rates of the grid with the programming password (command 83).
    OperationOutcome setTaxes();

  private:
    void askStatusQuietly();
    OperationOutcome clockFailure(OperationOutcome outcome);

    ClockAndTaxesSurroundings& around_;
};
