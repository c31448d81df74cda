#pragma once

#include <cstdint>
#include <string>

#include "RetData.h"

// Status flags that report a printer error, as opposed to state information such as an open
// receipt or a fiscalised printer.
constexpr std::uint32_t kPrinterErrorFlags =
    rfSyntaxError | rfInvalidCommand | rfClockNotSet | rfPrinterFault | rfOverflow | rfNotAllowed |
    rfRamReset | rfRamDestroyed | rfPaperOut | rfNoFiscalMemory | rfFmWriteError | rfFmFull |
    rfFmReadOnly | rfFmLastRecordError | rfGeneralError | rfFmGeneralError;

// The name of one flag bit ("rfTimeout"), or nullptr for a bit the link never sets.
const char* FlagName(std::uint32_t flag);

// The names of every flag set in `flags`, in bit order, separated by blanks; "" for none.
std::string FlagNames(std::uint32_t flags);
