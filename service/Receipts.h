#pragma once

// The zero fiscal receipt and the voiding of whatever receipt is open. Every exchange goes
// through the main window's result routines.

#include "ServiceOutcome.h"
#include "ServiceSurroundings.h"

// Opens a fiscal receipt for the test cashier, pays nothing and closes it (Button13Click). The
// first failing step ends it with its own message and leaves the receipt open.
ServiceOutcome PrintZeroReceipt(ServiceSurroundings& surroundings);

// Asks the printer which receipt is open and closes a non-fiscal one or cancels a fiscal one,
// closing it instead when cancelling fails with the receipt still open (Button15Click). With no
// receipt open it says so, sends nothing more and succeeds. BusyCode is 5 meanwhile.
ServiceOutcome VoidOpenReceipt(ServiceSurroundings& surroundings);
