#pragma once

// A burn-in: the endurance test on several printers at once, one thread, link and log per
// printer, their progress on standard output and a summary at the end.

#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "PrinterRecord.h"
#include "ProgressBoard.h"

class LinkSetup;

struct BurnInSetup {
    HeadlessSettings settings;  // the same for every printer but the port
    std::vector<std::string> ports;
    std::string logFolder;  // one log per printer in it; "" for none
    ProgressBoard::Mode progress = ProgressBoard::Mode::Plain;
    bool json = false;  // the summary as JSON instead of a table
};

struct BurnInEnd {
    std::vector<PrinterSnapshot> printers;  // in the order of the ports
    std::string outputError;                // why standard output could not be written, or ""
};

// Runs every printer to its end (a stop signal ends them all at their next checkpoints) and
// writes the summary.
BurnInEnd RunBurnIn(const BurnInSetup& setup, LinkSetup& link);
