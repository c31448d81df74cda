// Operations of the pages "Пароли" and "Кассиры": cashiers, cashier-name, operator-password,
// reset-password.

#include "CashierNames.h"
#include "OperationReport.h"
#include "OperatorPasswords.h"
#include "ResultPrinter.h"
#include "ServiceOperation.h"
#include "ToolHost.h"
#include "ToolOptions.h"

namespace tools {

namespace {

// The password each cashier has until it is changed.
constexpr const char* kDefaultCashierPassword = "7419";

// The names read: one line each, and one JSON array "cashiers".
class ReportedNames : public CashierGridControls {
  public:
    void showName(int number, const std::string& name) override {
        lines_.push_back("Кассир " + std::to_string(number) + ": " + name);
        json_ += (json_.empty() ? "" : ",") + std::string("{\"number\":") + std::to_string(number) +
                 ",\"name\":" + JsonText(name) + "}";
    }
    void addTo(OperationReport& report) const {
        for (const std::string& line : lines_) report.addLine(line);
        if (!lines_.empty()) report.addJson("cashiers", "[" + json_ + "]");
    }

  private:
    std::vector<std::string> lines_;
    std::string json_;
};

// The operators each operation reaches, as the window's boxes offer them: the cashiers' grid
// rows 1 to 13; the password change also the programming (14) and reports (15) operators (the
// box's empty last item, 16, names no operator); the reset 1 to 14.
constexpr int kLastOperatorWithAPassword = 15;
constexpr int kLastOperatorToReset = 14;

std::optional<int> OperatorNumber(const std::string& word, int last, std::string& error) {
    const std::optional<int> number = ParseNumber(word, 1, last);
    if (!number) {
        const char* const whose = last == kCashiers ? "cashier's" : "operator's";
        error = std::string("the ") + whose + " number is 1 to " + std::to_string(last) +
                ", not " + word;
    }
    return number;
}

// The operation's own option `name` ("--password P" or "--password=P") taken out of `words`;
// nothing when it is not there. False with `error` set when it lacks a value or comes twice.
bool TakeOption(OperationWords& words, const std::string& name, std::optional<std::string>& value,
                std::string& error) {
    for (std::size_t i = 0; i < words.size();) {
        const std::string& word = words[i];
        const bool joined = word.rfind(name + "=", 0) == 0;
        if (word != name && !joined) {
            ++i;
            continue;
        }
        if (value) return error = name + " is given twice", false;
        if (!joined && i + 1 >= words.size()) return error = name + " needs a value", false;
        value = joined ? word.substr(name.size() + 1) : words[i + 1];
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                    words.begin() + static_cast<std::ptrdiff_t>(joined ? i + 1 : i + 2));
    }
    return true;
}

// The words left once the operation's own options are taken: an option among them is unknown.
bool ExpectNoOtherOption(const OperationWords& words, std::string& error) {
    for (const std::string& word : words)
        if (word.rfind("--", 0) == 0) return error = "unknown option " + word, false;
    return true;
}

std::optional<OperationRun> PrepareCashiers(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 0, error)) return std::nullopt;
    return OperationRun([](ToolHost& host) {
        ReportedNames names;
        const Outcome outcome = ReadCashierNames(host, names);
        names.addTo(host.report());
        return outcome;
    });
}

std::optional<OperationRun> PrepareCashierName(OperationWords words, std::string& error) {
    std::optional<std::string> password;
    if (!TakeOption(words, "--password", password, error)) return std::nullopt;
    if (!ExpectNoOtherOption(words, error) || !ExpectWordCount(words, 2, 2, error))
        return std::nullopt;
    const std::optional<int> number = OperatorNumber(words[0], kCashiers, error);
    if (!number) return std::nullopt;
    const std::vector<CashierRow> rows{
        {*number, password.value_or(kDefaultCashierPassword), words[1]}};
    std::string refusal;
    if (!JudgeCashierRows(rows, refusal)) return RefusedRun(refusal);
    return OperationRun([rows](ToolHost& host) { return WriteCashierNames(host, rows); });
}

std::optional<OperationRun> PrepareOperatorPassword(const OperationWords& words,
                                                    std::string& error) {
    if (!ExpectNoOtherOption(words, error) || !ExpectWordCount(words, 3, 3, error))
        return std::nullopt;
    const std::optional<int> number = OperatorNumber(words[0], kLastOperatorWithAPassword, error);
    if (!number) return std::nullopt;
    const PasswordChange change{*number, words[1], words[2]};
    std::string refusal;
    if (!JudgePasswordChange(change, refusal)) return RefusedRun(refusal);
    return OperationRun([change](ToolHost& host) { return ChangeOperatorPassword(host, change); });
}

// The administrator's password has no default: a reset is never sent with a guessed one.
std::optional<OperationRun> PrepareResetPassword(OperationWords words, std::string& error) {
    std::optional<std::string> administrator;
    if (!TakeOption(words, "--admin-password", administrator, error)) return std::nullopt;
    if (!ExpectNoOtherOption(words, error) || !ExpectWordCount(words, 1, 1, error))
        return std::nullopt;
    if (!administrator) return error = "reset-password needs --admin-password P", std::nullopt;
    const std::optional<int> number = OperatorNumber(words[0], kLastOperatorToReset, error);
    if (!number) return std::nullopt;
    const PasswordReset reset{*number, *administrator};
    std::string refusal;
    if (!JudgePasswordReset(reset, refusal)) return RefusedRun(refusal);
    return OperationRun([reset](ToolHost& host) { return ResetOperatorPasswordTo7419(host, reset); });
}

}  // namespace

std::vector<ServiceOperation> OperatorOperations() {
    return {
        {"cashiers", "", "read the names of cashiers 1 to 13", PrepareCashiers},
        {"cashier-name", "N NAME [--password P]",
         "write the name of cashier N (1 to 13), authorised by the cashier's password P (default "
         "7419)",
         PrepareCashierName},
        {"operator-password", "N OLD NEW",
         "set the password of operator N from OLD to NEW: cashiers 1 to 13, 14 the programming "
         "operator, 15 the reports operator",
         PrepareOperatorPassword},
        {"reset-password", "N --admin-password P",
         "reset the password of operator N (1 to 14) to 7419 with the administrator's password P "
         "(no default)",
         PrepareResetPassword},
    };
}

}  // namespace tools
