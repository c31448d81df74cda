/*
 * Trims spaces from both ends, skips one leading '+' and lets std::from_chars read the rest; a
 * leftover character or a value outside int gives nothing, so " 12 " gives 12 but "1 2" nothing.
 */
#include "TypedInteger.h"

#include <charconv>

std::optional<int> TypedInteger(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::string number = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int value = 0;
    const char* begin = number.data() + (number[0] == '+' ? 1 : 0);
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}
