#pragma once

#include <array>
#include <cstdint>

// Translation between Windows-1251 and the printer's own code page, used on data fields when
// the pass-through flag is clear.
using CodePageTable = std::array<std::uint8_t, 256>;

// Windows-1251 request data to the printer's code page.
const CodePageTable& SendTable();
// The printer's code page back to Windows-1251, for answer data.
const CodePageTable& ReceiveTable();
