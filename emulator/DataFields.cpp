/*
 * Reads request data fields strictly and formats amounts. It splits at commas, and it accepts an
 * integer or an amount only when the whole text fits its form. It prints amounts with two decimals
 * and builds the two refusal results that handlers return.
 */
#include "DataFields.h"

#include <charconv>
#include <cmath>

#include "VirtualPrinter.h"

namespace emulator {

std::vector<std::string> SplitFields(const std::string& data, std::size_t limit) {
    // Starting with one field gives "" one empty field and "a," two fields. With limit 3,
    // "1,2,x,y" gives "1", "2" and "x,y", because commas stop splitting once three fields exist.
    std::vector<std::string> fields(1);
    for (char c : data) {
        if (c == ',' && (limit == 0 || fields.size() < limit))
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::optional<long> ParseInteger(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes a leading '-' but not '+', and stop != end refuses trailing text such as
    // "12a".
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> ParseAmount(const std::string& text, int decimals) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    int digits = 0;
    int afterPoint = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && afterPoint < 0) {
            afterPoint = 0;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            if (afterPoint >= 0) ++afterPoint;
        } else {
            return std::nullopt;
        }
    }
    // With decimals 3, "1.2345" has afterPoint 4 and is refused; "." and "-" have no digits and
    // are refused too.
    if (digits == 0 || afterPoint > decimals) return std::nullopt;
    double value = 0;
    // The '+' is skipped because from_chars refuses it; text[0] exists since digits > 0.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

std::string AmountText(double value) {
    char buffer[64];
    const double rounded = std::round(value * 100) / 100 + 0.0;  // no "-0.00"
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2);
    // If to_chars cannot fit the number, the answer is "0.00" rather than a cut-off number.
    return error == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

CommandResult SyntaxError() {
    CommandResult result;
    result.s0 = 0x01 | 0x20;
    return result;
}

CommandResult NotAllowed() {
    CommandResult result;
    result.s1 = 0x02;
    return result;
}

}  // namespace emulator
