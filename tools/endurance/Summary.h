#pragma once

// The end of a burn-in, one row per printer: port, factory number, passes done, exchanges,
// errors and verdict.

#include <string>
#include <vector>

#include "PrinterRecord.h"

// A table for a person, columns aligned, UTF-8.
std::string SummaryTable(const std::vector<PrinterSnapshot>& printers);
// One JSON array, one object per printer with the keys port, factoryNumber, passes, exchanges,
// errors and status (the exit status of that printer's run), followed by a line break.
std::string SummaryJson(const std::vector<PrinterSnapshot>& printers);
// The columns of both, in their order (Russian), and a printer's cells.
std::vector<std::string> SummaryHeadings();
std::vector<std::string> SummaryCells(const PrinterSnapshot& printer);
// How many characters (not bytes) a UTF-8 text shows.
std::size_t ShownWidth(const std::string& utf8);
