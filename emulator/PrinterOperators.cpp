// Operators, their passwords and names, and the article table.

#include "DataFields.h"
#include "VirtualPrinter.h"
#include "Windows1251.h"

namespace emulator {

namespace {

std::optional<int> OperatorNumber(const std::string& text) {
    const std::optional<long> number = ParseInteger(text);
    // Only operators 1 to 15 are accepted, and the number indexes operators directly, so slot 0 is
    // never reached from here.
    if (!number || *number < 1 || *number > 15) return std::nullopt;
    return static_cast<int>(*number);
}

// А .. Д in Windows-1251, or the printer's own codes for them, taken as the same letters.
std::optional<unsigned char> TaxGroup(unsigned char letter) {
    // Windows-1251 А..Д are 0xC0..0xC4. The printer's codes 0x80..0x84 are moved up by 0x40, so
    // 0x81 becomes 0xC1.
    if (letter >= 0xC0 && letter <= 0xC4) return letter;
    if (letter >= 0x80 && letter <= 0x84) return static_cast<unsigned char>(letter + 0x40);
    return std::nullopt;
}

}  // namespace

// "number,receipts,sales,0.00,0.00,0.00,name"
CommandResult VirtualPrinter::operatorInfo(const std::string& data) {
    // The whole data must be the number: "3" is answered, "3," is a syntax error.
    const std::optional<int> number = OperatorNumber(data);
    if (!number) return SyntaxError();
    const Operator& cashier = state_.operators[static_cast<std::size_t>(*number)];
    CommandResult result;
    // Operator 2 with 5 receipts and sales of 12.5 answers "2,5,12.50,0.00,0.00,0.00," followed by
    // the name.
    result.data = std::to_string(*number) + "," + std::to_string(cashier.receipts) + "," +
                  AmountText(cashier.sales) + ",0.00,0.00,0.00," + cashier.name;
    return result;
}

// "number,old password,new password"
CommandResult VirtualPrinter::setOperatorPassword(const std::string& data) {
    const std::vector<std::string> fields = SplitFields(data);
    // A comma inside either password makes more than three fields and is a syntax error.
    if (fields.size() != 3) return SyntaxError();
    const std::optional<int> number = OperatorNumber(fields[0]);
    // The new password must be 1 to 8 bytes; syntax is checked before any state.
    if (!number || fields[2].empty() || fields[2].size() > 8) return SyntaxError();
    // Syntax errors win over refusals, and an open receipt refuses even a correct password. Only a
    // success carries the setting duration.
    if (receiptOpen() || !passwordMatches(*number, fields[1])) return NotAllowed();
    state_.operators[static_cast<std::size_t>(*number)].password = fields[2];
    CommandResult result;
    result.durationMs = durations_.setting;
    return result;
}

// "number,password,name"; the name may hold commas.
CommandResult VirtualPrinter::setOperatorName(const std::string& data) {
    // The limit of 3 keeps every comma after the second inside the name.
    const std::vector<std::string> fields = SplitFields(data, 3);
    if (fields.size() != 3) return SyntaxError();
    const std::optional<int> number = OperatorNumber(fields[0]);
    // The name may be empty, and is at most 24 bytes.
    if (!number || fields[2].size() > 24) return SyntaxError();
    if (receiptOpen() || !passwordMatches(*number, fields[1])) return NotAllowed();
    state_.operators[static_cast<std::size_t>(*number)].name = fields[2];
    CommandResult result;
    result.durationMs = durations_.setting;
    return result;
}

// "number,administrator password": the operator's password goes back to 7419.
CommandResult VirtualPrinter::resetOperatorPassword(const std::string& data) {
    const std::vector<std::string> fields = SplitFields(data);
    if (fields.size() != 2) return SyntaxError();
    const std::optional<int> number = OperatorNumber(fields[0]);
    if (!number) return SyntaxError();
    // Only the administrator password is checked here, never the operator's own.
    if (receiptOpen() || fields[1] != state_.adminPassword) return NotAllowed();
    state_.operators[static_cast<std::size_t>(*number)].password = kDefaultOperatorPassword;
    CommandResult result;
    result.durationMs = durations_.setting;
    return result;
}

// "old,new"
CommandResult VirtualPrinter::adminPassword(const std::string& data) {
    const std::vector<std::string> fields = SplitFields(data);
    // The new password must not be empty; the old one is only compared.
    if (fields.size() != 2 || fields[1].empty()) return SyntaxError();
    if (fields[0] != state_.adminPassword) return NotAllowed();
    state_.adminPassword = fields[1];
    // Unlike the other setters, this one does not look at the receipt and reports no duration.
    return {};
}

// "P<tax group><article>,<group>,<price>,<password>,<name>" programs an article;
// "DA,<password>" deletes every unsold article, "D<article>,<password>" one.
CommandResult VirtualPrinter::articles(const std::string& data) {
    if (data.size() >= 2 && data[0] == 'P') {
        // substr(2) skips the 'P' and the tax group letter. "PА12,3,10.50,pw,Tea" gives article
        // 12, group 3, price 10.50, password "pw" and name "Tea"; the name keeps its commas.
        const std::vector<std::string> fields = SplitFields(data.substr(2), 5);
        const std::optional<unsigned char> taxGroup = TaxGroup(static_cast<unsigned char>(data[1]));
        if (fields.size() != 5 || !taxGroup) return SyntaxError();
        const std::optional<long> number = ParseInteger(fields[0]);
        const std::optional<long> group = ParseInteger(fields[1]);
        // Prices take at most two decimals, so "10.505" is a syntax error.
        const std::optional<double> price = ParseAmount(fields[2], 2);
        if (!number || *number <= 0 || !group || *group < 1 || *group > 99 || !price ||
            *price <= 0 || fields[4].size() > 24)
            return SyntaxError();
        // Articles are guarded by the programming operator's password, not by any operator named
        // in the data.
        if (receiptOpen() || !passwordMatches(kProgrammingOperator, fields[3])) return NotAllowed();
        auto existing = state_.articles.find(static_cast<int>(*number));
        if (existing != state_.articles.end() && existing->second.soldQuantity != 0)
            return NotAllowed();  // sold since the last Z report: the day must be closed first
        // Reprogramming an unsold article replaces it whole, its two counters starting again at 0.
        state_.articles[static_cast<int>(*number)] =
            Article{*taxGroup, static_cast<int>(*group), *price, fields[4], 0, 0};
        CommandResult result;
        result.durationMs = durations_.setting;
        return result;
    }
    if (data.size() >= 2 && data[0] == 'D') {
        // "DA,pw" splits into "A" and "pw"; "D12,pw" into "12" and "pw".
        const std::vector<std::string> fields = SplitFields(data.substr(1), 2);
        if (fields.size() != 2) return SyntaxError();
        const bool all = fields[0] == "A";
        // "D0" passes this check, but since programming needs a number above 0 it finds no article
        // and is refused.
        const std::optional<long> number = all ? std::optional<long>(0) : ParseInteger(fields[0]);
        if (!number || *number < 0) return SyntaxError();
        if (receiptOpen() || !passwordMatches(kProgrammingOperator, fields[1])) return NotAllowed();
        if (all) {
            // Sold articles stay, and the request still succeeds.
            std::erase_if(state_.articles,
                          [](const auto& entry) { return entry.second.soldQuantity == 0; });
        } else {
            auto found = state_.articles.find(static_cast<int>(*number));
            // A missing article and a sold one are refused alike.
            if (found == state_.articles.end() || found->second.soldQuantity != 0)
                return NotAllowed();
            state_.articles.erase(found);
        }
        return {};
    }
    // Any other first letter, or data shorter than two bytes, is a syntax error.
    return SyntaxError();
}

CommandResult VirtualPrinter::setHeaderFooter(const std::string& data) {
    if (data.empty()) return SyntaxError();
    const char selector = data[0];
    if (selector >= '0' && selector <= '7') {
        // A header line holds at most 32 bytes after its selector digit.
        if (data.size() > 1 + 32) return SyntaxError();
        state_.header[static_cast<std::size_t>(selector - '0')] = data.substr(1);
    } else if (std::string("CIJL").find(selector) == std::string::npos) {
        return SyntaxError();
    }
    if (receiptOpen()) return NotAllowed();
    CommandResult result;
    result.durationMs = durations_.setting;
    return result;
}

}  // namespace emulator
