#include "Reports.h"

#include "Commands.h"
#include "NumberText.h"
#include "Results.h"

namespace {

constexpr int kReportBusyCode = 5;

const char* const kReportFailed = "Ошибка отчета";
const char* const kReportDone = "Отчет - успешно";
const char* const kDateMissing =
    "Выберите в календаре дату начала и дату конца периода\n"
    "   (по дате отчет не выполнен)";

char ArticleReportLetter(int item) {
    constexpr char kLetters[] = {'S', 'P', 'G'};
    return kLetters[item];
}

bool IsArticleReport(int item) {
    return item >= kSoldArticlesReport && item <= kArticleGroupsReport;
}

// DD.MM.YY as the printer takes it: the two points taken out.
std::string DigitsOfDate(std::string date) {
    if (date.size() > 5) date.erase(5, 1);
    if (date.size() > 2) date.erase(2, 1);
    return date;
}

// Sends the periodic report; false, with the message shown, when an input is refused.
bool SendPeriodicReport(ServiceSurroundings& surroundings, PeriodicRange range,
                        PeriodicDetail detail, const std::string& first, const std::string& last) {
    const std::string password = surroundings.reportsPassword();
    const bool full = detail == PeriodicDetail::Full;
    if (range == PeriodicRange::ByNumber) {
        std::string refusal;
        const std::optional<int> from = JudgeRecordNumber(first, refusal);
        const std::optional<int> to = from ? JudgeRecordNumber(last, refusal) : std::nullopt;
        if (!to) {
            RefuseInput(surroundings, refusal);
            return false;
        }
        if (full)
            FullPeriodicReportByNumber(0, PrinterResultsx, 0, password.c_str(), *from, *to);
        else
            ShortPeriodicReportByNumber(0, PrinterResultsx, 0, password.c_str(), *from, *to);
        return true;
    }
    if (first.empty() || last.empty()) {
        RefuseInput(surroundings, kDateMissing);
        return false;
    }
    const std::string from = DigitsOfDate(first);
    const std::string to = DigitsOfDate(last);
    if (full)
        FullPeriodicReportByDate(0, PrinterResultsx, 0, password.c_str(), from.c_str(), to.c_str());
    else
        ShortPeriodicReportByDate(0, PrinterResultsx, 0, password.c_str(), from.c_str(),
                                  to.c_str());
    return true;
}

}  // namespace

std::optional<int> JudgeRecordNumber(const std::string& text, std::string& refusal) {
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

ReportResult RunSelectedReport(ServiceSurroundings& surroundings, int selectedItem,
                               bool deleteArticles) {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    std::optional<BusyScope> busy(std::in_place, surroundings, kReportBusyCode);
    surroundings.pumpEvents();
    results.ErrorCount = 0;
    if (IsArticleReport(selectedItem)) {
        const std::string password = surroundings.reportsPassword();
        ArticlesReport(0, PrinterResultsx, 0, password.c_str(), ArticleReportLetter(selectedItem));
        surroundings.pumpEvents();
        const ServiceOutcome outcome =
            ShowVerdict(surroundings, results.ErrorCount > 0, kReportFailed, kReportDone);
        results.ErrorCount = 0;
        return {outcome, false};
    }
    const char type = selectedItem == kXReport ? '2' : '0';
    const std::string password = surroundings.reportsPassword();
    XZReport(0, PrinterResultsx, 0, password.c_str(), type);
    surroundings.pumpEvents();
    const ServiceOutcome outcome =
        ShowVerdict(surroundings, results.ErrorCount > 0, kReportFailed, kReportDone);
    busy.reset();
    // The deletion runs after a failed report too; only the result routine speaks of its failure.
    if (deleteArticles) {
        const std::string programming = surroundings.programmingPassword();
        DeleteArticles(0, PrinterResultsx, 0, 0, programming.c_str());
    }
    return {outcome, true};
}

ServiceOutcome RunPeriodicReport(ServiceSurroundings& surroundings, PeriodicRange range,
                                 PeriodicDetail detail, const std::string& first,
                                 const std::string& last) {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    surroundings.pumpEvents();
    if (range == PeriodicRange::None) return RefuseInput(surroundings, "Ошибка!");
    if (!SendPeriodicReport(surroundings, range, detail, first, last))
        return ServiceOutcome::Refused;
    surroundings.pumpEvents();
    return ShowVerdict(
        surroundings, results.ErrorCount > 0, "Ошибка выполнения отчета",
        detail == PeriodicDetail::Full ? "Полный отчет выполнен!" : "Сокращенный отчет выполнен!");
}

std::optional<PeriodicControls> PeriodicControlsFor(PeriodicRange range) {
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

ServiceOutcome RunClockPageZReport(ServiceSurroundings& surroundings) {
    ResultState& results = MainWindowResults();
    results.ErrorCount = 0;
    const std::string password = surroundings.reportsPassword();
    XZReport(0, PrinterResultsx, 0, password.c_str(), '0');
    surroundings.pumpEvents();
    return ShowVerdict(surroundings, results.ErrorCount > 0, kReportFailed, "Z-отчет - успешно");
}
