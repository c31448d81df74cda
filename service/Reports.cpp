/*
 * Runs the report operations: the article reports and the X and Z reports from the report box, the
 * periodic reports by record number or by date after checking the typed inputs, and the clock
 * page's Z report. Each reads its password just before its call, judges the call through
 * JudgedCall and reports the verdict with ShowVerdict. RunSelectedReport holds BusyCode only until
 * the report's verdict is shown, so a following article deletion runs with the code already
 * restored.
 */
#include "Reports.h"

#include "BusyScope.h"
#include "Commands.h"
#include "JudgedCall.h"
#include "NumberText.h"
#include "ServiceVerdict.h"

namespace {

constexpr int kReportBusyCode = 5;

const char* const kReportFailed = "Ошибка отчета";
const char* const kReportDone = "Отчет - успешно";
const char* const kDateMissing =
    "Выберите в календаре дату начала и дату конца периода\n"
    "   (по дате отчет не выполнен)";

// Only called after IsArticleReport, which keeps item within kLetters' three entries: sold gives
// 'S', programmed gives 'P', groups gives 'G'.
char ArticleReportLetter(int item) {
    constexpr char kLetters[] = {'S', 'P', 'G'};
    return kLetters[item];
}

bool IsArticleReport(int item) {
    // Relies on the three article items being numbered consecutively from kSoldArticlesReport to
    // kArticleGroupsReport.
    return item >= kSoldArticlesReport && item <= kArticleGroupsReport;
}

// DD.MM.YY as the printer takes it: the two points taken out.
std::string DigitsOfDate(std::string date) {
    // The later point is erased first so the earlier index still points at its own point:
    // "DD.MM.YY" becomes "DD.MMYY", then "DDMMYY". A shorter text loses only the points its length
    // reaches.
    if (date.size() > 5) date.erase(5, 1);
    if (date.size() > 2) date.erase(2, 1);
    return date;
}

// Sends the periodic report and judges it; nothing, with the message shown, when an input is
// refused.
std::optional<Outcome> SendPeriodicReport(Messages& messages, Passwords& passwords,
                                          PeriodicRange range, PeriodicDetail detail,
                                          const std::string& first, const std::string& last) {
    const std::string password = passwords.reportsPassword();
    const bool full = detail == PeriodicDetail::Full;
    if (range == PeriodicRange::ByNumber) {
        std::string refusal;
        const std::optional<int> from = JudgeRecordNumber(first, refusal);
        // The last number is judged only when the first one passed, so refusal names the first bad
        // text. An empty `to` covers both failures.
        const std::optional<int> to = from ? JudgeRecordNumber(last, refusal) : std::nullopt;
        if (!to) {
            RefuseInput(messages, refusal);
            return std::nullopt;
        }
        return JudgedCall([&] {
            return full ? FullPeriodicReportByNumber(0, PrinterResultsx, 0, password.c_str(), *from,
                                                     *to)
                        : ShortPeriodicReportByNumber(0, PrinterResultsx, 0, password.c_str(),
                                                      *from, *to);
        });
    }
    // An empty text stands for a date box with nothing picked; either one being empty refuses the
    // input before anything is sent.
    if (first.empty() || last.empty()) {
        RefuseInput(messages, kDateMissing);
        return std::nullopt;
    }
    const std::string from = DigitsOfDate(first);
    const std::string to = DigitsOfDate(last);
    return JudgedCall([&] {
        return full ? FullPeriodicReportByDate(0, PrinterResultsx, 0, password.c_str(),
                                               from.c_str(), to.c_str())
                    : ShortPeriodicReportByDate(0, PrinterResultsx, 0, password.c_str(),
                                                from.c_str(), to.c_str());
    });
}

}  // namespace

std::optional<int> JudgeRecordNumber(const std::string& text, std::string& refusal) {
    // A number such as 10000 parses but gets the range message. On success, refusal is left as it
    // was.
    const std::optional<int> number = ParseWholeNumber(text);
    if (!number)
        refusal = NotAWholeNumberMessage(text);
    else if (*number < kFirstRecordNumber || *number > kLastRecordNumber)
        refusal = "Номер записи «" + text + "» вне пределов 0 - 9999";
    else
        return number;
    return std::nullopt;
}

bool DeletionBoxShown(int selectedItem) {
    return selectedItem == kZReport;
}

ReportResult RunSelectedReport(Host& host, Passwords& passwords, int selectedItem,
                               bool deleteArticles) {
    // Held in an optional so that reset can end it before the deletion, rather than at the end of
    // the scope.
    std::optional<BusyScope> busy(std::in_place, host.runState(), kReportBusyCode);
    host.pumpEvents();
    if (IsArticleReport(selectedItem)) {
        const std::string password = passwords.reportsPassword();
        const Outcome outcome = JudgedCall([&] {
            return ArticlesReport(0, PrinterResultsx, 0, password.c_str(),
                                  ArticleReportLetter(selectedItem));
        });
        host.pumpEvents();
        return {ShowVerdict(host, outcome, kReportFailed, kReportDone), false};
    }
    // The X report is sent as type '2'. Every other non-article item, the Z report included, is
    // sent as '0'.
    const char type = selectedItem == kXReport ? '2' : '0';
    const std::string password = passwords.reportsPassword();
    const Outcome report =
        JudgedCall([&] { return XZReport(0, PrinterResultsx, 0, password.c_str(), type); });
    host.pumpEvents();
    ShowVerdict(host, report, kReportFailed, kReportDone);
    // BusyCode returns to the value it found here, after the verdict is shown and before the
    // deletion starts.
    busy.reset();
    if (!deleteArticles) return {report, true};
    // The deletion runs after a failed report too; only the result routine speaks of its failure.
    const std::string programming = passwords.programmingPassword();
    const Outcome deletion = JudgedCall(
        [&] { return DeleteArticles(0, PrinterResultsx, 0, 0, programming.c_str()); });
    return {Worse(report, deletion), true};
}

Outcome RunPeriodicReport(Host& host, Passwords& passwords, PeriodicRange range,
                          PeriodicDetail detail, const std::string& first,
                          const std::string& last) {
    host.pumpEvents();
    // Events are pumped first; with no range selected, the input is refused before the inputs are
    // looked at.
    if (range == PeriodicRange::None) return RefuseInput(host, "Ошибка!");
    const std::optional<Outcome> outcome =
        SendPeriodicReport(host, passwords, range, detail, first, last);
    // A refused input has already shown its message inside SendPeriodicReport, so no verdict
    // follows.
    if (!outcome) return Outcome::Refused;
    host.pumpEvents();
    return ShowVerdict(
        host, *outcome, "Ошибка выполнения отчета",
        detail == PeriodicDetail::Full ? "Полный отчет выполнен!" : "Сокращенный отчет выполнен!");
}

std::optional<PeriodicControls> PeriodicControlsFor(PeriodicRange range) {
    // Each range shows only its own boxes. None yields nullopt, so the caller leaves the controls
    // as they were.
    switch (range) {
        case PeriodicRange::ByNumber:
            return PeriodicControls{true, false};
        case PeriodicRange::ByDate:
            return PeriodicControls{false, true};
        case PeriodicRange::None:
            break;
    }
    return std::nullopt;
}

Outcome RunClockPageZReport(Host& host, Passwords& passwords) {
    const std::string password = passwords.reportsPassword();
    // Sends the Z type directly, without the BusyScope that RunSelectedReport takes.
    const Outcome outcome =
        JudgedCall([&] { return XZReport(0, PrinterResultsx, 0, password.c_str(), '0'); });
    host.pumpEvents();
    return ShowVerdict(host, outcome, kReportFailed, "Z-отчет - успешно");
}
