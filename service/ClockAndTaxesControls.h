#pragma once

#include <string>

#include "ClockAndTaxes.h"

// The inputs and outputs of the date-and-time page that the clock and tax-rate operations use:
// the page itself, the command-line tool or a test. Texts are UTF-8.
class ClockAndTaxesControls {
  public:
    virtual ~ClockAndTaxesControls() = default;

    // Inputs, read when the operation needs them.
    virtual std::string dateText() = 0;  // the date to send, DD.MM.YY
    virtual std::string timeText() = 0;  // the time to send, as typed (HH:MM)
    virtual TaxRows taxRows() = 0;       // rows 1 to 4 of the tax grid

    // Called as a set of the clock begins: the boxes that follow the PC clock take one reading
    // of it, which dateText() and timeText() then give.
    virtual void takeClockReading() {}

    // Outputs.
    virtual void setClockButtonsEnabled(bool /*enabled*/) {}
    // The printer's clock was read: DD.MM.YY and HH:MM.
    virtual void showPrinterClock(const std::string& date, const std::string& time) = 0;
    // The printer's clock was set: the boxes go back to the PC's clock.
    virtual void clockWasSet() {}
    // Rows 1 to 4 of the tax grid after reading the rates.
    virtual void showTaxRows(const TaxRows& rows) = 0;
    // Paints the page at once with what changed.
    virtual void paintNow() {}
};
