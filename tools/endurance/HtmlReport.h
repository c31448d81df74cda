#pragma once

// The burn-in report: one self-contained HTML file (no scripts, fonts or images from elsewhere)
// with the summary table, the errors per pass of each printer, the time of each pass and the
// time each sub-test took per printer, so a slow cutter or a printer that degrades over the
// night stands out.

#include <string>
#include <vector>

#include "PrinterRecord.h"

// The report's HTML; `madeAt` is the date and time it names.
std::string HtmlReport(const std::vector<PrinterSnapshot>& printers, const std::string& madeAt);
// Writes the report to `path`, replacing the file. Returns false with `error` set when it cannot.
bool WriteHtmlReport(const std::vector<PrinterSnapshot>& printers, const std::string& path,
                     std::string& error);
