#pragma once

// The printer's clock and tax rates as the date-and-time page shows them and the printer takes
// them. The PC writes dates DD.MM.YY and times HH:MM; the printer's dates are DD-MM-YY.

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The PC's date and time as the boxes show them: "28.02.14", "13:05".
std::string BoxDateText(const std::tm& time);
std::string BoxTimeText(const std::tm& time);

// The first eight characters of a date box, DD.MM.YY, as the printer takes it: DD-MM-YY.
// Nothing when they are no valid date.
std::optional<std::string> PrinterDate(std::string_view boxDate);
// The printer's date (its first eight characters, DD-MM-YY) as the date box shows it: DD.MM.YY.
// Nothing when they are no valid date.
std::optional<std::string> BoxDate(std::string_view printerDate);
// The printer's time (its first five characters) as the time box shows it: HH:MM. Nothing when
// they are no valid time.
std::optional<std::string> BoxTime(std::string_view printerTime);

// The texts of the tax grid (UTF-8).
inline constexpr const char* kTaxGroupEnabled = "Разрешён";
inline constexpr const char* kTaxGroupDisabled = "Запрещён";
inline constexpr int kTaxedGroups = 4;
// The group letters of rows 1 to 5 (row 5, Д, is the untaxed group).
inline constexpr std::array<const char*, 5> kTaxGroupLetters = {"А", "Б", "В", "Г", "Д"};

// Columns 2 and 3 of one row of the tax grid.
struct TaxRow {
    std::string rate;    // "20.00"
    std::string action;  // kTaxGroupEnabled or kTaxGroupDisabled (or anything the user left)
    bool operator==(const TaxRow&) const = default;
};
using TaxRows = std::array<TaxRow, kTaxedGroups>;  // rows 1 to 4

// What the rates command sends: the enable mask ("1111") and the four rates.
struct TaxSetting {
    std::string mask;
    std::array<double, kTaxedGroups> rates{};
};

// The setting that rows 1 to 4 of the grid ask for, or the message that stops it (nothing is
// sent then): a rate without a point, or one that is no number.
struct TaxSettingDecision {
    std::optional<TaxSetting> setting;
    std::string refusal;  // UTF-8, empty with a setting
};
TaxSettingDecision TaxSettingFromGrid(const TaxRows& rows);

// The grid read from the printer's answer to reading the rates: field 1 the mask, one character
// 0 or 1 per group, fields 2 to 5 the rates of groups А to Г as received. A mask character beyond
// row 4 is ignored. An answer without its mask or any of the four rates fills nothing: what it
// lacks is named instead, and the grid keeps what it showed.
struct TaxReading {
    std::optional<TaxRows> rows;
    std::string missing;  // UTF-8, "маски налоговых групп и ставок групп В, Г"; empty with rows
};
TaxReading TaxRowsFromAnswer(const std::vector<std::string>& fields);

// The mask read back as the grid shows it: true for an enabled group.
bool TaxGroupEnabled(const TaxRow& row);
