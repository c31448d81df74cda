#pragma once

// One printer's endurance run from opening its port to saving its log, on the calling thread.

#include <functional>
#include <string>

#include "HeadlessHost.h"

class LinkSetup;

// Exit statuses of kestrel-endurance; of several printers the highest counts.
enum EnduranceStatus { kClean = 0, kErrors = 1, kNotStarted = 2, kStopped = 3, kOutputLost = 5 };

// What the status means, in a few words (Russian).
const char* StatusMeaning(int status);

struct PrinterRunSetup {
    LinkSetup* link = nullptr;  // put into effect on this thread; nullptr: it already is
    std::string traceLabel;     // in front of this printer's trace lines
    HeadlessOutput output;
    std::string logFile;  // where the log of a started run is saved; "" for nowhere
    // Run once the port is open, before anything is sent; false ends the run as not started.
    std::function<bool()> portOpened;
};

struct PrinterRunEnd {
    int status = kNotStarted;  // 0 clean, 1 errors, 2 not started, 3 stopped, aborted or lost
    std::string outputError;   // why the log did not reach standard output, "" when it did
};

// Runs the endurance test on settings.line.port with a link, result routines and message box of
// this thread's own, and saves the log of a started run. The record, when there is one, gets the
// exchanges as they end and the status at the end.
PrinterRunEnd RunPrinter(const HeadlessSettings& settings, PrinterRunSetup setup);
