#pragma once

// The reports: the three article reports, the X and Z reports with the deletion of unsold
// articles after them, the periodic reports by record number or by date, and the Z report of
// the clock page. Inputs come as typed; every exchange goes through the main window's result
// routines, authorised by the reports operator's password read at the moment of the call.

#include <optional>
#include <string>

#include "Host.h"
#include "Outcome.h"

// The items of the report box, in their order.
enum ReportItem {
    kSoldArticlesReport = 0,
    kProgrammedArticlesReport = 1,
    kArticleGroupsReport = 2,
    kXReport = 3,
    kZReport = 4,
};

struct ReportResult {
    // How the report ended, and the deletion after it: a failed deletion fails the operation
    // though only the result routine speaks of it.
    Outcome outcome;
    // A day report ran: the deletion box is to be unchecked, whatever the outcome.
    bool uncheckDeletion;
};

// Runs the report selected in the report box (Button14Click); after the X or Z report, with
// `deleteArticles`, deletes all unsold articles with the programming operator's password.
// BusyCode is 5 until the report's message has been shown.
ReportResult RunSelectedReport(Host& host, Passwords& passwords, int selectedItem,
                               bool deleteArticles);

// Whether the deletion box is shown for the selected item (ComboBox10Change): only with the Z
// report.
bool DeletionBoxShown(int selectedItem);

// Which periodic report the radio groups select.
enum class PeriodicRange { None, ByNumber, ByDate };
enum class PeriodicDetail { Short, Full };

// The fiscal memory's record numbers, as the periodic report by number sends them: four digits.
inline constexpr int kFirstRecordNumber = 0;
inline constexpr int kLastRecordNumber = 9999;

// A record number typed for the periodic report: a whole number from 0 to 9999; nothing, with the
// window's `refusal` naming the text, otherwise.
std::optional<int> JudgeRecordNumber(const std::string& text, std::string& refusal);

// Runs the periodic report (Button24Click). By number, `first` and `last` are the texts of the
// number boxes; by date, the dates as the date boxes show them, DD.MM.YY, or "" for a box with
// no date picked yet.
Outcome RunPeriodicReport(Host& host, Passwords& passwords, PeriodicRange range,
                          PeriodicDetail detail, const std::string& first, const std::string& last);

// Which controls of the periodic report group a selection of the range shows and enables
// (RadioGroup3Click, RadioGroup3Exit); nullopt with no range selected: nothing changes then.
// Either range enables the run button.
struct PeriodicControls {
    bool numbersShown;  // the number labels and boxes shown, the boxes enabled
    bool datesShown;    // the date labels and boxes shown, the boxes enabled
};
std::optional<PeriodicControls> PeriodicControlsFor(PeriodicRange range);

// The Z report of the clock page (Button35Click). BusyCode is left as it is.
Outcome RunClockPageZReport(Host& host, Passwords& passwords);
