#pragma once

#include <optional>
#include <string_view>

// Numbers as a user types them into a box or on the command line. Blanks around the number are
// ignored; anything else that is not the number (blanks inside, a second sign, letters) fails.

// A decimal integer with an optional sign, or nothing when the text is no such number or does
// not fit in a long long.
std::optional<long long> TypedInteger(std::string_view text);

// A number with a point as the decimal separator whatever the locale ("20.00", "7.5", "-1.25"),
// or nothing when the text is no such number. No exponent, no infinity, no "nan".
std::optional<double> TypedPointDecimal(std::string_view text);
