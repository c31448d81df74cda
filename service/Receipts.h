#pragma once

// The zero fiscal receipt and the voiding of whatever receipt is open. Every exchange goes
// through the main window's result routines.

#include "Host.h"
#include "Outcome.h"

// Opens a fiscal receipt for the test cashier, pays nothing and closes it (Button13Click). The
// first failing step ends it with its own message and leaves the receipt open.
Outcome PrintZeroReceipt(Host& host, Passwords& passwords);

// Asks the printer which receipt is open and closes a non-fiscal one or cancels a fiscal one,
// closing it instead when cancelling fails with the receipt still open (Button15Click). With no
// receipt open it says so and sends nothing more. BusyCode is 5 meanwhile.
// The status request only tells which receipt is open: the errors it reports do not count. When
// it got no answer, or was refused unsent, what is open is unknown: "Нет открытых чеков" is then
// no success, and the outcome is that of the request.
Outcome VoidOpenReceipt(Host& host);
