#pragma once

// Exit statuses of kestrel-cli and kestrel-service: what a script needs to tell apart.

#include "RetData.h"

namespace tools {

enum ExitStatus {
    kDone = 0,           // success
    kPrinterError = 1,   // the printer reported an error in an exchange
    kLineError = 2,      // no valid answer: timeout, NAK or checksum
    kRefused = 3,        // refused input or command line; nothing sent
    kPortNotOpened = 4,  // the port cannot be opened
};

// What one exchange says: kLineError, kPrinterError or kDone.
ExitStatus ExchangeStatus(const RetData& result);

// The more serious of two: a line error over a printer error over a refusal over success.
ExitStatus Worse(ExitStatus first, ExitStatus second);

}  // namespace tools
