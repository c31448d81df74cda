/*
 * Turns numbers into data-field text: a finite check, fixed-point text with a set number of
 * decimals left-padded with spaces to a width, zero-padded whole numbers, and right alignment of
 * any text. Each function stands alone and none of them keeps state.
 */
#include "NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Room for every digit of the largest double, its sign, the point and the decimals asked for.
constexpr int kMostIntegerDigits = std::numeric_limits<double>::max_exponent10 + 1;

}  // namespace

bool IsSendableNumber(double value) {
    return std::isfinite(value);
}

bool AreSendableNumbers(std::initializer_list<double> values) {
    for (double value : values)
        if (!IsSendableNumber(value)) return false;
    return true;
}

std::string FixedPoint(double value, int decimals, int width) {
    // The buffer holds max_exponent10 + 1 integer digits (309 for an IEEE double), plus 2 for the
    // sign and the point, plus the decimals asked for, so to_chars cannot run out of room for any
    // finite value.
    std::string text(static_cast<std::size_t>(kMostIntegerDigits + 2 + decimals), '\0');
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::fixed, decimals);
    // If the conversion fails the text is emptied, so the result is all spaces. For example,
    // FixedPoint(3.5, 2, 7) gives "3.50", padded to "   3.50".
    text.resize(error == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0);
    // A width smaller than the text never cuts it; the text is returned whole.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string ZeroPadded(long value, int width) {
    char buffer[32];
    // The minus sign counts toward the width, so ZeroPadded(42, 4) gives "0042" and ZeroPadded(-5,
    // 4) gives "-005". A value longer than the width is not cut.
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    return buffer;
}

std::string RightAligned(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text;
    return std::string(width - text.size(), ' ') + text;
}
