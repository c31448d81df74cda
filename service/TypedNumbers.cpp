/*
 * Parses numbers a user typed. Both parsers trim surrounding spaces with Trimmed and check the
 * characters themselves. They then let std::from_chars convert and require it to consume every
 * remaining character, so trailing text such as "12a" fails.
 */
#include "TypedNumbers.h"

#include <charconv>

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only spaces are trimmed, not tabs. For "  42 ", first is 2 and the last non-space is 3, so
    // the length is 3 - 2 + 1 = 2 and the result is "42".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<long long> TypedInteger(std::string_view text) {
    text = Trimmed(text);
    // from_chars does not take a plus sign, so it is removed here. "+", "+-5" and "+ 5" fail
    // because a digit must follow it at once.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || !IsDigit(text.front())) return std::nullopt;
    }
    // Text that starts with anything other than a digit or a minus is refused before conversion. A
    // lone "-" passes this check but fails in from_chars.
    if (text.empty() || (!IsDigit(text.front()) && text.front() != '-')) return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A value outside long long gives errc::result_out_of_range, and a stop short of end means
    // unused text; either yields nothing.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> TypedPointDecimal(std::string_view text) {
    text = Trimmed(text);
    std::size_t digits = 0;
    std::size_t points = 0;
    // A minus is accepted only as the very first character, so "1-2" and "--1" fail. Every other
    // character must be a digit or a point.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c))
            ++digits;
        else if (c == '.')
            ++points;
        else if (!(c == '-' && i == 0))
            return std::nullopt;
    }
    // "." or "-" alone has no digit, and "1.2.3" has two points; both are refused.
    if (digits == 0 || points > 1) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    // The fixed format keeps from_chars from reading an exponent.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}
