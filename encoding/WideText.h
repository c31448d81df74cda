#pragma once

// Windows only: its calls take and give UTF-16 text, the tool works in UTF-8.

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The system's own words for an error code (GetLastError()), in UTF-8, without the final
// full stop and line break.
std::string SystemErrorText(unsigned long code);
