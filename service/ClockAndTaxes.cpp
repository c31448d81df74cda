/*
 * Converts between the PC's date and time boxes and the printer's texts, and between the tax grid
 * and the rates command. Dates are checked at fixed positions before their separators are swapped;
 * the rates answer becomes grid rows only when its mask and all four rates are present.
 */
#include "ClockAndTaxes.h"

#include "NumberText.h"

namespace {

std::string TwoDigits(int value) {
    // Keeps any int within 0 to 99, even a negative one: tm_year 114 (the year 2014) gives 14, and
    // -1 gives 99.
    const int digits = (value % 100 + 100) % 100;
    return {static_cast<char>('0' + digits / 10), static_cast<char>('0' + digits % 10)};
}

// Reads the characters at `at` and `at + 1` without checking the length, which each caller checks
// first; returns -1 unless both are digits, and every caller treats -1 as invalid.
int DigitPair(std::string_view text, std::size_t at) {
    const char high = text[at];
    const char low = text[at + 1];
    if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
    return (high - '0') * 10 + (low - '0');
}

bool LeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// "DDsMMsYY" with the separator s, in the years 2000 to 2099.
bool ValidDate(std::string_view text, char separator) {
    if (text.size() < 8 || text[2] != separator || text[5] != separator) return false;
    const int day = DigitPair(text, 0);
    const int month = DigitPair(text, 3);
    const int year = DigitPair(text, 6);
    // year < 0 can only mean a non-digit pair. Example: "29.02.24" passes because 2024 is a leap
    // year and February has 29 days, while "29.02.23" fails.
    if (day < 1 || month < 1 || month > 12 || year < 0) return false;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int days = kDays[month - 1] + (month == 2 && LeapYear(2000 + year) ? 1 : 0);
    return day <= days;
}

std::string WithSeparator(std::string_view date, char separator) {
    std::string text(date.substr(0, 8));
    text[2] = separator;
    text[5] = separator;
    return text;
}

}  // namespace

std::string BoxDateText(const std::tm& time) {
    return TwoDigits(time.tm_mday) + "." + TwoDigits(time.tm_mon + 1) + "." +
           TwoDigits(time.tm_year);
}

std::string BoxTimeText(const std::tm& time) {
    return TwoDigits(time.tm_hour) + ":" + TwoDigits(time.tm_min);
}

std::optional<std::string> PrinterDate(std::string_view boxDate) {
    if (!ValidDate(boxDate, '.')) return std::nullopt;
    return WithSeparator(boxDate, '-');
}

std::optional<std::string> BoxDate(std::string_view printerDate) {
    if (!ValidDate(printerDate, '-')) return std::nullopt;
    return WithSeparator(printerDate, '.');
}

std::optional<std::string> BoxTime(std::string_view printerTime) {
    // Only the first five characters are checked and returned, so the seconds in "13:05:42" fall
    // away and "13:05" is left.
    if (printerTime.size() < 5 || printerTime[2] != ':') return std::nullopt;
    const int hour = DigitPair(printerTime, 0);
    const int minute = DigitPair(printerTime, 3);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return std::string(printerTime.substr(0, 5));
}

bool TaxGroupEnabled(const TaxRow& row) {
    return row.action == kTaxGroupEnabled;
}

TaxSettingDecision TaxSettingFromGrid(const TaxRows& rows) {
    TaxSetting setting{"0000", {}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The mask starts as "0000" and gets a '1' at each enabled row's index: enabled, disabled,
        // enabled, enabled gives "1011". Any action other than kTaxGroupEnabled counts as
        // disabled.
        if (TaxGroupEnabled(rows[i])) setting.mask[i] = '1';
        const std::string& rate = rows[i].rate;
        // The first row that fails stops the whole setting; a rate such as "20", with no point, is
        // refused before it is parsed.
        if (rate.find('.') == std::string::npos)
            return {std::nullopt, "Десятичная точка отсутствует!"};
        const std::optional<double> value = ParseDecimalNumber(rate);
        if (!value)
            return {std::nullopt, std::string("Ставка налога группы ") + kTaxGroupLetters[i] +
                                      " «" + rate + "» не является числом. Ошибка!"};
        setting.rates[i] = *value;
    }
    return {setting, {}};
}

namespace {

constexpr std::size_t kGroups = kTaxedGroups;

bool IsMask(const std::vector<std::string>& fields) {
    if (fields.size() < 2 || fields[1].size() < kGroups) return false;
    return fields[1].substr(0, kGroups).find_first_not_of("01") == std::string::npos;
}

// "ставки группы Г", "ставок групп Б, В, Г", or nothing when every rate is a number.
std::string MissingRates(const std::vector<std::string>& fields) {
    std::vector<const char*> groups;
    for (std::size_t i = 0; i < kGroups; ++i)
        if (i + 2 >= fields.size() || !ParseDecimalNumber(fields[i + 2]))
            groups.push_back(kTaxGroupLetters[i]);
    if (groups.empty()) return {};
    std::string text = groups.size() == 1 ? "ставки группы " : "ставок групп ";
    for (std::size_t i = 0; i < groups.size(); ++i) text += (i ? ", " : "") + std::string(groups[i]);
    return text;
}

}  // namespace

TaxReading TaxRowsFromAnswer(const std::vector<std::string>& fields) {
    const bool masked = IsMask(fields);
    const std::string rates = MissingRates(fields);
    if (!masked || !rates.empty()) {
        const std::string mask = masked ? "" : "маски налоговых групп";
        // Both gaps are named together: no mask and no rates for В and Г give "маски налоговых
        // групп и ставок групп В, Г".
        return {std::nullopt, mask + (!mask.empty() && !rates.empty() ? " и " : "") + rates};
    }
    TaxRows rows;
    for (std::size_t i = 0; i < kGroups; ++i)
        rows[i] = {fields[i + 2], fields[1][i] == '0' ? kTaxGroupDisabled : kTaxGroupEnabled};
    return {rows, {}};
}
