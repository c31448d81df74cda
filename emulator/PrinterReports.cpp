// Reports the printer prints itself; the answers carry their totals.

#include "DataFields.h"
#include "VirtualPrinter.h"
#include "Windows1251.h"

namespace emulator {

namespace {

// True only for exactly count characters that are all ASCII digits.
bool IsDigits(const std::string& text, std::size_t count) {
    if (text.size() != count) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// "password,type": type 0 is the Z report (closes the day), 2 the X report.
CommandResult VirtualPrinter::xzReport(const std::string& data) {
    const std::vector<std::string> fields = SplitFields(data);
    // The type must be exactly "0" or "2"; "00" or "1" is a syntax error.
    if (fields.size() != 2 || (fields[1] != "0" && fields[1] != "2")) return SyntaxError();
    const bool closesDay = fields[1] == "0";
    if (receiptOpen() || !passwordMatches(kReportsOperator, fields[0])) return NotAllowed();
    CommandResult result;
    const FiscalMemory& fm = state_.fiscalMemory;
    // Only the Z report needs fiscal memory that has room, is writable and is present; the X
    // report prints regardless.
    if (closesDay && (fm.full || fm.readOnly || fm.noModule)) return NotAllowed();
    if (printingBlocked(result)) return result;
    print(Utf8ToWindows1251(closesDay ? "Z-ЗВІТ" : "X-ЗВІТ"));
    print(Utf8ToWindows1251("ПРОДАЖ  ") + AmountText(state_.daySales));
    print(Utf8ToWindows1251("ПОВЕРНЕННЯ  ") + AmountText(state_.dayRefunds));
    print(Utf8ToWindows1251("ГОТІВКА  ") + AmountText(state_.drawerCash));
    print("");
    // Example: with zReportNumber 4, an X report answers 5 and leaves it at 4, while a Z report
    // stores 5 and answers 5.
    const int number = closesDay ? ++state_.zReportNumber : state_.zReportNumber + 1;
    // The totals go into the answer before a Z report clears them.
    result.data = std::to_string(number) + "," + AmountText(state_.daySales) + "," +
                  AmountText(state_.dayRefunds);
    if (closesDay) {
        // drawerCash, the receipt counter and each cashier's totals survive the Z report.
        state_.daySales = state_.dayRefunds = 0;
        state_.cashIn = state_.cashOut = 0;
        for (auto& [number, article] : state_.articles)
            article.soldQuantity = article.soldAmount = 0;
    }
    result.durationMs = durations_.report;
    return result;
}

// "password,S|P|G": sold articles, all programmed articles, article groups.
CommandResult VirtualPrinter::articlesReport(const std::string& data) {
    const std::vector<std::string> fields = SplitFields(data);
    if (fields.size() != 2 || fields[1].size() != 1 ||
        std::string("SPG").find(fields[1]) == std::string::npos)
        return SyntaxError();
    if (receiptOpen() || !passwordMatches(kReportsOperator, fields[0])) return NotAllowed();
    CommandResult result;
    if (printingBlocked(result)) return result;
    print(Utf8ToWindows1251("ЗВІТ АРТИКУЛІВ ") + fields[1]);
    int listed = 0;
    for (const auto& [number, article] : state_.articles) {
        // Only "S" skips articles with nothing sold; "P" and "G" both list every article, and the
        // answer is the number of lines listed.
        if (fields[1] == "S" && article.soldQuantity == 0) continue;
        print(std::to_string(number) + " " + article.name + "  " +
              AmountText(article.soldQuantity) + "  " + AmountText(article.soldAmount));
        ++listed;
    }
    print("");
    result.data = std::to_string(listed);
    result.durationMs = durations_.report;
    return result;
}

// "password,first,last": by record numbers (four digits) or dates (DDMMYY, maybe blank-padded).
CommandResult VirtualPrinter::periodicReport(const std::string& data) {
    const std::vector<std::string> fields = SplitFields(data);
    if (fields.size() != 3) return SyntaxError();
    // Only leading blanks go, so "  0101" becomes "0101"; trailing blanks stay and fail the digit
    // check.
    auto trimmed = [](std::string text) { return text.erase(0, text.find_first_not_of(' ')); };
    const std::string first = trimmed(fields[1]);
    const std::string last = trimmed(fields[2]);
    // Both bounds must be the same form; four digits for one and six for the other is a syntax
    // error.
    const bool byNumber = IsDigits(first, 4) && IsDigits(last, 4);
    const bool byDate = IsDigits(first, 6) && IsDigits(last, 6);
    if (!byNumber && !byDate) return SyntaxError();
    if (receiptOpen() || !passwordMatches(kReportsOperator, fields[0])) return NotAllowed();
    CommandResult result;
    if (printingBlocked(result)) return result;
    // Only the heading with both bounds is printed; no records are listed.
    print(Utf8ToWindows1251("ПЕРІОДИЧНИЙ ЗВІТ ") + first + " - " + last);
    print("");
    result.durationMs = durations_.report;
    return result;
}

CommandResult VirtualPrinter::printDiagnostics(const std::string&) {
    CommandResult result;
    // Refused inside any receipt, non-fiscal ones included.
    if (receiptOpen()) return NotAllowed();
    if (printingBlocked(result)) return result;
    print(Utf8ToWindows1251("ДІАГНОСТИКА  VK4410T ") + state_.softwareVersion);
    print(Utf8ToWindows1251("ЗН ") + state_.serialNumber + Utf8ToWindows1251("  ФН ") +
          state_.fiscalNumber);
    print(Utf8ToWindows1251("ПЕРЕМИКАЧІ ") + state_.switches);
    print("");
    result.durationMs = durations_.diagnostics;
    return result;
}

}  // namespace emulator
