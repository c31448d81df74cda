#pragma once

// Exit statuses of kestrel-cli and kestrel-service: what a script needs to tell apart.

#include "Outcome.h"
#include "RetData.h"

namespace tools {

enum ExitStatus {
    kDone = 0,           // success
    kPrinterError = 1,   // the printer reported an error in an exchange
    kLineError = 2,      // no valid answer: timeout, NAK or checksum
    kRefused = 3,        // refused input or command line; nothing sent
    kPortNotOpened = 4,  // the port cannot be opened
    kOutputLost = 5,     // what was printed did not reach standard output
};

// What a script is told of how an operation ended: the one mapping from an engine's outcome to
// an exit status (a lost port and unwritten output are the tool's own, not the engine's).
ExitStatus ExitStatusFor(Outcome outcome);

// What one exchange says: kLineError, kPrinterError or kDone.
ExitStatus ExchangeStatus(const RetData& result);

// The tool's own status, unless what it printed did not reach standard output (a full disk, a
// reader that went away): that is said on standard error with the tool's status.
int CheckedOutput(int status, const char* tool);

}  // namespace tools
