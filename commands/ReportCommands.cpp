/*
 * Builds the report commands' data, always the password first and then the report's own fields,
 * and hands it to Send. The report type and the record range are checked before the password. Each
 * refusal sends nothing.
 */
#include "Commands.h"
#include "NumberFormat.h"
#include "Send.h"

namespace {

std::string PasswordAnd(const char* password, const std::string& rest) {
    return std::string(password) + "," + rest;
}

// Password "pw", first 5 and last 120 give "pw,0005,0120".
std::string NumberRange(const char* password, int first, int last) {
    return PasswordAnd(password, ZeroPadded(first, 4) + "," + ZeroPadded(last, 4));
}

// Record numbers go out as four digits: anything else would be another number ("-001").
bool AreRecordNumbers(int first, int last) {
    return first >= 0 && first <= 9999 && last >= 0 && last <= 9999;
}

const char* const kNotARecordNumber = "номер записи вне пределов 0 - 9999";

}  // namespace

int XZReport(WindowHandle window, ResultCallback callback, int message, const char* password,
             char type) {
    // The report type is sent as given, without any check.
    if (!MiddleFieldsFit({password})) return RefuseSeparator(window, callback, message, 69);
    return Send(window, callback, message, 69, PasswordAnd(password, std::string(1, type)));
}

int ArticlesReport(WindowHandle window, ResultCallback callback, int message, const char* password,
                   char type) {
    // Any type but S, P or G is refused with -1 before the password is looked at.
    if (type != 'S' && type != 'P' && type != 'G')
        return Refuse(window, callback, message, 111, -1,
                      "неверный вид отчета артикулов (допустимы S, P, G)");
    if (!MiddleFieldsFit({password})) return RefuseSeparator(window, callback, message, 111);
    return Send(window, callback, message, 111, PasswordAnd(password, std::string(1, type)));
}

int FullPeriodicReportByNumber(WindowHandle window, ResultCallback callback, int message,
                               const char* password, int first, int last) {
    // A record number outside 0 to 9999 is refused with -2, which keeps it apart from the comma
    // refusal's -1.
    if (!AreRecordNumbers(first, last))
        return Refuse(window, callback, message, 73, -2, kNotARecordNumber);
    if (!MiddleFieldsFit({password})) return RefuseSeparator(window, callback, message, 73);
    return Send(window, callback, message, 73, NumberRange(password, first, last));
}

int ShortPeriodicReportByNumber(WindowHandle window, ResultCallback callback, int message,
                                const char* password, int first, int last) {
    if (!AreRecordNumbers(first, last))
        return Refuse(window, callback, message, 95, -2, kNotARecordNumber);
    if (!MiddleFieldsFit({password})) return RefuseSeparator(window, callback, message, 95);
    return Send(window, callback, message, 95, NumberRange(password, first, last));
}

int FullPeriodicReportByDate(WindowHandle window, ResultCallback callback, int message,
                             const char* password, const char* from, const char* to) {
    // `from` is a middle field and is checked; `to` stands last. Both are right-aligned to six
    // characters, so "10125" goes out as " 10125".
    if (!MiddleFieldsFit({password, from})) return RefuseSeparator(window, callback, message, 94);
    return Send(window, callback, message, 94,
                PasswordAnd(password, RightAligned(from, 6) + "," + RightAligned(to, 6)));
}

int ShortPeriodicReportByDate(WindowHandle window, ResultCallback callback, int message,
                              const char* password, const char* from, const char* to) {
    if (!MiddleFieldsFit({password, from})) return RefuseSeparator(window, callback, message, 79);
    // Unlike the full report, the short one sends both dates as given, without padding.
    return Send(window, callback, message, 79, PasswordAnd(password, std::string(from) + "," + to));
}

int PrintDiagnostics(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 71);
}
