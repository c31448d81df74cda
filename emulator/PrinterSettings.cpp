// Identification, clock, tax rates and the modem: what the tool reads and sets.

#include <cctype>
#include <ctime>

#include "DataFields.h"
#include "VirtualPrinter.h"
#include "Windows1251.h"

namespace emulator {

namespace {

// Exact length, with digits and uppercase A..F only; lowercase hex fails.
bool IsUpperHex(const std::string& text, std::size_t count) {
    if (text.size() != count) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) return false;
    return true;
}

// "DD-MM-YY HH:MM[:SS]" as the PC's local time, or -1 when it is no valid date and time.
std::time_t ParseClock(const std::string& text) {
    int day, month, year, hour, minute, second = 0;
    char tail;
    // Five fields means the seconds were left out and stay 0; a seventh field means characters
    // followed the seconds, which rejects the text.
    const int read = std::sscanf(text.c_str(), "%2d-%2d-%2d %2d:%2d:%2d%c", &day, &month, &year,
                                 &hour, &minute, &second, &tail);
    if (read != 5 && read != 6) return -1;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0 || year < 0)
        return -1;
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    // Two-digit years count from 2000: "26" gives tm_year 126.
    local.tm_year = 100 + year;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime decide whether daylight saving applies.
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    // mktime rolls a day past the month's end into the next month, so a changed day shows that the
    // date does not exist.
    if (local.tm_mday != day) return -1;  // 31-02-26 and the like
    return time;
}

}  // namespace

CommandResult VirtualPrinter::getStatus(const std::string& data) {
    // Empty, "X" and "W" are all accepted and answered with an empty result.
    if (!data.empty() && data != "X" && data != "W") return SyntaxError();
    return {};
}

// "software,checksum,0,0,switches,0,serial,fiscal"
CommandResult VirtualPrinter::diagnostics(const std::string& data) {
    // Empty, "0" and "1" give the same answer.
    if (!data.empty() && data != "0" && data != "1") return SyntaxError();
    CommandResult result;
    result.data = state_.softwareVersion + ",3F7A,0,0," + state_.switches + ",0," +
                  state_.serialNumber + "," + state_.fiscalNumber;
    return result;
}

CommandResult VirtualPrinter::setDateTime(const std::string& data) {
    const std::time_t wanted = ParseClock(data);
    if (wanted < 0) return SyntaxError();
    if (receiptOpen()) return NotAllowed();
    // Only the offset from PC time is stored, so the printer's clock keeps running; a time one
    // hour ahead of pcTime stores +3600 s.
    state_.clockOffset = std::chrono::seconds(wanted - pcTime());
    state_.clockSet = true;
    // Setting the clock marks it as set and clears ramReset.
    state_.ramReset = false;
    CommandResult result;
    result.durationMs = durations_.setting;
    return result;
}

CommandResult VirtualPrinter::getDateTime(const std::string&) {
    CommandResult result;
    result.data = clockText();
    return result;
}

CommandResult VirtualPrinter::showDateTime(const std::string&) {
    // The first eight characters go to the upper row, and everything from the tenth character on
    // goes to the lower row.
    writeRow(0, clockText().substr(0, 8));
    writeRow(1, clockText().substr(9));
    return {};
}

// Empty data reads "decimals,mask,rate1..rate4"; otherwise
// "password,decimals,mask,rate1,rate2,rate3,rate4" sets them.
CommandResult VirtualPrinter::taxRatesSetting(const std::string& data) {
    CommandResult result;
    if (data.empty()) {
        // The read form starts with the decimals and mask, which taxRates leaves out.
        result.data = std::to_string(state_.decimals) + "," + state_.taxMask;
        for (double rate : state_.taxRates) result.data += "," + AmountText(rate);
        return result;
    }
    const std::vector<std::string> fields = SplitFields(data);
    // Every field is validated before the receipt and password check, so syntax errors win over
    // NotAllowed.
    if (fields.size() != 7) return SyntaxError();
    const std::optional<long> decimals = ParseInteger(fields[1]);
    if (!decimals || *decimals < 0 || *decimals > 3 || fields[2].size() != 4 ||
        fields[2].find_first_not_of("01") != std::string::npos)
        return SyntaxError();
    std::array<double, 4> rates{};
    for (std::size_t i = 0; i < 4; ++i) {
        std::string text = fields[3 + i];
        // Leading blanks before a rate are dropped, so " 7.00" parses as 7.00.
        text.erase(0, text.find_first_not_of(' '));
        const std::optional<double> rate = ParseAmount(text, 2);
        if (!rate || *rate < 0 || *rate > 99.99) return SyntaxError();
        rates[i] = *rate;
    }
    // Setting the rates needs the password of operator 14, kProgrammingOperator.
    if (receiptOpen() || !passwordMatches(kProgrammingOperator, fields[0])) return NotAllowed();
    state_.decimals = static_cast<int>(*decimals);
    state_.taxMask = fields[2];
    state_.taxRates = rates;
    state_.fiscalMemory.taxRatesSet = true;
    print(Utf8ToWindows1251("ПОДАТКОВІ СТАВКИ ") + state_.taxMask);
    result.durationMs = durations_.setting;
    return result;
}

// "mask,rate1..rate4"
CommandResult VirtualPrinter::taxRates(const std::string&) {
    CommandResult result;
    result.data = state_.taxMask;
    for (double rate : state_.taxRates) result.data += "," + AmountText(rate);
    return result;
}

// "number,kind": kind 0 a tax number, 1 an identification number.
CommandResult VirtualPrinter::taxNumber(const std::string&) {
    CommandResult result;
    result.data = state_.taxNumber + "," + (state_.taxNumberIsIdentification ? "1" : "0");
    return result;
}

CommandResult VirtualPrinter::writeNetwork(const std::string& data) {
    const std::vector<std::string> fields = SplitFields(data);
    // Eight fields: a '0' or '1' flag, then four 8-digit and three 4-digit uppercase hex values;
    // no receipt or password check applies.
    if (fields.size() != 8 || (fields[0] != "0" && fields[0] != "1")) return SyntaxError();
    for (std::size_t i = 1; i <= 4; ++i)
        if (!IsUpperHex(fields[i], 8)) return SyntaxError();
    for (std::size_t i = 5; i <= 7; ++i)
        if (!IsUpperHex(fields[i], 4)) return SyntaxError();
    // The strings are stored as they came, and readNetwork gives them back the same way.
    state_.network = fields;
    CommandResult result;
    result.durationMs = durations_.setting;
    return result;
}

CommandResult VirtualPrinter::readNetwork(const std::string&) {
    CommandResult result;
    for (std::size_t i = 0; i < state_.network.size(); ++i)
        result.data += (i ? "," : "") + state_.network[i];
    return result;
}

// "1" prints the report too, "0" only answers "state,date,time,date,time".
CommandResult VirtualPrinter::modemReport(const std::string& data) {
    if (data != "0" && data != "1") return SyntaxError();
    CommandResult result;
    char state[3];
    // Two uppercase hex digits, so a state of 0x0A gives "0A"; the buffer fits both digits and the
    // terminator.
    std::snprintf(state, sizeof state, "%02X", state_.modemState);
    result.data = std::string(state) + "," + state_.firstUndeliveredDate + "," +
                  state_.firstUndeliveredTime + "," + state_.personalisationDate + "," +
                  state_.personalisationTime;
    if (data == "1") {
        // Only "1" checks printingBlocked and prints; "0" answers even while printing is blocked.
        if (printingBlocked(result)) return result;
        print(Utf8ToWindows1251("ЗВІТ МОДЕМА ") + result.data);
        print("");
        result.durationMs = durations_.report;
    }
    return result;
}

CommandResult VirtualPrinter::idDev(const std::string&) {
    CommandResult result;
    result.data = state_.idDev;
    return result;
}

}  // namespace emulator
