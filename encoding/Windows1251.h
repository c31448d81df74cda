#pragma once

#include <string>
#include <string_view>

// The printer's world is Windows-1251 bytes; people and the window system read UTF-8.
// These two conversions are the only crossing between them. A character the other side cannot
// represent becomes "?"; nothing is dropped silently.
std::string Utf8ToWindows1251(std::string_view utf8);
std::string Windows1251ToUtf8(std::string_view windows1251);
