/*
 * Parses typed whole and decimal numbers and checks that a typed amount keeps its value to two
 * decimals once read as a double. Each parser trims spaces and tabs and takes off one sign. It
 * then checks every remaining character and hands a rebuilt text to std::from_chars, which must
 * consume all of it.
 */
#include "NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "NumberFormat.h"

namespace {

bool IsBlank(char c) {
    // Only space and tab count; any other white space makes the number fail.
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    // The cast keeps characters above 127 from reaching std::isdigit as negative values.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The sign, if any, taken off; `negative` tells which it was.
std::string_view WithoutSign(std::string_view text, bool& negative) {
    // Only one sign is removed, so "--5" keeps a '-' and fails as no digit.
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<int> ParseWholeNumber(std::string_view text) {
    bool negative = false;
    const std::string_view digits = WithoutSign(Trimmed(text), negative);
    // A bare sign or a blank text ends here.
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!IsDigit(c)) return std::nullopt;
    // Parsed with its sign so that the most negative int still fits.
    const std::string number = (negative ? "-" : "") + std::string(digits);
    int value = 0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value outside int, such as "2147483648", fails with a range error.
    if (error != std::errc() || stop != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
    bool negative = false;
    const std::string_view body = WithoutSign(Trimmed(text), negative);
    std::string number = negative ? "-" : "";
    int separators = 0;
    int digits = 0;
    for (char c : body) {
        if (c == '.' || c == ',') {
            ++separators;
            // Commas become points because from_chars reads only a point, whatever the locale.
            number += '.';
        } else if (IsDigit(c)) {
            ++digits;
            number += c;
        } else {
            return std::nullopt;
        }
    }
    // Digits may stand on one side only, as in ".5" and "5."; "." and "1.2,3" fail.
    if (digits == 0 || separators > 1) return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                               std::chars_format::fixed);
    if (error != std::errc() || stop != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<std::string> AmountNotSentAsTyped(std::string_view text, double value) {
    bool negative = false;
    const std::string_view body = WithoutSign(Trimmed(text), negative);
    const std::size_t separator = body.find_first_of(".,");
    std::string_view whole = body.substr(0, separator);
    std::string_view decimals =
        separator == std::string_view::npos ? std::string_view() : body.substr(separator + 1);
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
    const std::string amount = "Сумма «" + std::string(Trimmed(text)) + "» не может быть ";
    // Trailing zeros go first, so "1.500" passes and "1.505" is refused.
    if (decimals.size() > 2) return amount + "передана как есть: больше двух знаков после запятой";
    // Leading zeros were dropped from the whole part, so "007.50" compares as "7.5" padded to
    // "7.50".
    std::string typed = (whole.empty() ? "0" : std::string(whole)) + "." + std::string(decimals);
    // Pads to two decimals: "12,5" gives "12.50" and "12" gives "12.00".
    typed.append(2 - decimals.size(), '0');
    // The value is compared without its sign, as the typed digits were.
    if (FixedPoint(std::fabs(value), 2) != typed)
        return amount + "передана как есть: в ней больше цифр, чем передаётся точно";
    return std::nullopt;
}

std::string NotAWholeNumberMessage(std::string_view text) {
    return "\"" + std::string(text) + "\" не является целым числом";
}
