#pragma once

// How a service operation tells the user how it ended: the window's last message.

#include <string>

#include "Host.h"
#include "Outcome.h"

// Shows `success` as a message when the operation was done, `failure` as a warning otherwise,
// and gives the outcome back.
Outcome ShowVerdict(Messages& messages, Outcome outcome, const char* failure, const char* success);

// Refuses the input with `message` as a warning: nothing was sent.
Outcome RefuseInput(Messages& messages, const std::string& message);

// Whether the call judged `outcome`, the main window's last, got no answer before the silence
// limit (its own text is "Таймаут", not a NAK or a bad checksum).
bool TimedOut(Outcome outcome);
