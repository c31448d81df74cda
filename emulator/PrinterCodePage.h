#pragma once

#include <string>

namespace emulator {

// The printer's own code page, seen from the printer: what arrives on the wire becomes
// Windows-1251 text inside the printer, and the printer's answers go out in its code page.
std::string FromPrinterCodePage(const std::string& wire);
std::string ToPrinterCodePage(const std::string& windows1251);

}  // namespace emulator
