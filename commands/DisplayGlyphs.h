#pragma once

#include <array>
#include <cstdint>

// Customer display character for each Windows-1251 byte 0x80 .. 0xFF (index byte - 0x80).
// Upper- and lower-case Cyrillic letters share a code; bytes the display cannot show give a blank.
const std::array<std::uint8_t, 128>& DisplayGlyphTable();
