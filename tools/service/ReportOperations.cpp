// Operations of the groups "Отчеты" and "Периодический отчет".

#include <cctype>

#include "Reports.h"
#include "ServiceOperation.h"

namespace tools {

namespace {

// Maps a command-line report name to the report item that RunSelectedReport takes.
struct ReportWord {
    const char* word;
    int item;
};

constexpr ReportWord kReportWords[] = {
    {"sold", kSoldArticlesReport},
    {"programmed", kProgrammedArticlesReport},
    {"groups", kArticleGroupsReport},
    {"x", kXReport},
    {"z", kZReport},
};

// The report name, then optionally "--delete-articles", which is accepted only after x or z. "sold
// --delete-articles" is a usage error; "z --delete-articles" passes deleteArticles as true.
std::optional<OperationRun> PrepareReport(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 1, 2, error)) return std::nullopt;
    const ReportWord* kind = nullptr;
    for (const ReportWord& candidate : kReportWords)
        if (words[0] == candidate.word) kind = &candidate;
    if (!kind) return error = "unknown report " + words[0], std::nullopt;
    const bool deleteArticles = words.size() == 2;
    if (deleteArticles && words[1] != "--delete-articles")
        return error = "unexpected argument " + words[1], std::nullopt;
    if (deleteArticles && kind->item != kXReport && kind->item != kZReport)
        return error = "--delete-articles follows the X or Z report only", std::nullopt;
    const int item = kind->item;
    return [item, deleteArticles](ToolHost& host) {
        // Only the outcome field of RunSelectedReport's result is returned.
        return RunSelectedReport(host, host, item, deleteArticles).outcome;
    };
}

// DD.MM.YY, a real day of the years 2000 to 2099, as the date boxes show it.
bool IsBoxDate(const std::string& text) {
    // The shape is checked first (dots at positions 2 and 5, digits elsewhere), so each stoi below
    // sees two digits and cannot throw.
    if (text.size() != 8 || text[2] != '.' || text[5] != '.') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    const int day = std::stoi(text.substr(0, 2));
    const int month = std::stoi(text.substr(3, 2));
    // A two-digit year maps into 2000 to 2099: "29.02.24" is the year 2024.
    const int year = 2000 + std::stoi(text.substr(6, 2));
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    // Within 2000 to 2099, every year divisible by 4 is a leap year, 2000 included. So "29.02.24"
    // passes and "29.02.23" fails.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Exactly four words: the detail (short or full), the range kind (number or date), then the first
// and last bounds.
std::optional<OperationRun> PreparePeriodic(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 4, 4, error)) return std::nullopt;
    if (words[0] != "short" && words[0] != "full")
        return error = "the report is short or full, not " + words[0], std::nullopt;
    if (words[1] != "number" && words[1] != "date")
        return error = "the range is number or date, not " + words[1], std::nullopt;
    const PeriodicDetail detail = words[0] == "full" ? PeriodicDetail::Full : PeriodicDetail::Short;
    const PeriodicRange range =
        words[1] == "date" ? PeriodicRange::ByDate : PeriodicRange::ByNumber;
    // Date bounds are checked here with IsBoxDate. Record numbers go to JudgeRecordNumber, whose
    // refusal becomes a RefusedRun. First and last are never compared with each other here.
    if (range == PeriodicRange::ByDate)
        for (const std::string& date : {words[2], words[3]})
            if (!IsBoxDate(date))
                return error = "a date is DD.MM.YY, a day of 2000 to 2099, not " + date,
                       std::nullopt;
    const std::string first = words[2];
    const std::string last = words[3];
    std::string refusal;
    if (range == PeriodicRange::ByNumber &&
        (!JudgeRecordNumber(first, refusal) || !JudgeRecordNumber(last, refusal)))
        return RefusedRun(refusal);
    return [range, detail, first, last](ToolHost& host) {
        return RunPeriodicReport(host, host, range, detail, first, last);
    };
}

}  // namespace

// "periodic" is listed twice to show both usages; both entries share PreparePeriodic.
std::vector<ServiceOperation> ReportOperations() {
    return {
        {"report", "sold|programmed|groups|x|z [--delete-articles]",
         "an article report, the X or the Z report; --delete-articles: then delete\n"
         "      the unsold articles (programming operator's password)",
         PrepareReport},
        {"periodic", "short|full number FIRST LAST",
         "short or full periodic report of the fiscal memory records FIRST to LAST (0 to 9999)",
         PreparePeriodic},
        {"periodic", "short|full date DD.MM.YY DD.MM.YY",
         "short or full periodic report of the days from the first date to the second",
         PreparePeriodic},
    };
}

}  // namespace tools
