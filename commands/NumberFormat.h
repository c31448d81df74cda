#pragma once

#include <initializer_list>
#include <string>

// Number texts for data fields. Always a point as the decimal separator, whatever the locale.

// True for the numbers a data field can carry: finite ones (never inf or nan).
bool IsSendableNumber(double value);
bool AreSendableNumbers(std::initializer_list<double> values);
// Why a call refuses a number that is not sendable.
inline constexpr char kNotANumber[] = "число не является конечным (inf или nan)";
// `value` with every digit and exactly `decimals` decimals, padded on the left with blanks to
// `width` ("%-#.2lf" is FixedPoint(v, 2), "%#4.2f" is FixedPoint(v, 2, 4)). A huge number gives a
// long text, never another number; the link refuses a data field that grows too long.
// Only for sendable numbers.
std::string FixedPoint(double value, int decimals, int width = 0);
// `value` in decimal with leading zeros to `width` digits ("%04d", "%05lu").
std::string ZeroPadded(long value, int width);
// `text` right-aligned in `width` characters ("%6s").
std::string RightAligned(const std::string& text, std::size_t width);
