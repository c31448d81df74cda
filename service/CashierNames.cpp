#include "CashierNames.h"

#include <optional>

#include "Commands.h"
#include "JudgedCall.h"
#include "TypedTexts.h"

namespace {

constexpr std::size_t kOperatorInfoFields = 7;  // number, receipts, sales, three sums, name
constexpr std::size_t kNameField = 6;

// The name is the last field and may hold commas: the fields from it on, joined again.
std::string NameFrom(const std::vector<std::string>& fields) {
    std::string name = fields[kNameField];
    for (std::size_t i = kNameField + 1; i < fields.size(); ++i) name += "," + fields[i];
    return name;
}

// Each row's password and name, judged in the order of the rows.
std::vector<TypedText> TypedTextsOf(const std::vector<CashierRow>& rows) {
    std::vector<TypedText> texts;
    for (const CashierRow& row : rows) {
        const std::string number = std::to_string(row.number);
        texts.push_back({row.password, "Пароль кассира " + number, FieldPlace::Middle});
        texts.push_back({row.name, "Имя кассира " + number, FieldPlace::Last});
    }
    return texts;
}

}  // namespace

Outcome ReadCashierNames(Host& host, CashierGridControls& rows) {
    for (int number = 1; number <= kCashiers; ++number) {
        Outcome outcome =
            JudgedCall([number] { return GetOperatorInfo(0, PrinterResults, 0, number); });
        const std::vector<std::string> fields = LastAnswerFields();
        // An answer without the name is no reading: a blank put into the row would be sent as
        // the cashier's name by the next write.
        if (outcome == Outcome::Done && fields.size() < kOperatorInfoFields)
            outcome = Outcome::PrinterError;
        if (outcome != Outcome::Done) {
            host.showWarning("Ошибка чтения информации об операторе!");
            return outcome;
        }
        rows.showName(number, NameFrom(fields));
    }
    host.showMessage("Успешно!");
    return Outcome::Done;
}

bool JudgeCashierRows(const std::vector<CashierRow>& rows, std::string& refusal) {
    return JudgeTypedTexts(TypedTextsOf(rows), refusal).has_value();
}

Outcome WriteCashierNames(Host& host, const std::vector<CashierRow>& rows) {
    std::string refusal;
    const std::optional<std::vector<std::string>> texts =
        JudgeTypedTexts(TypedTextsOf(rows), refusal);
    if (!texts) {
        host.showWarning(refusal);
        return Outcome::Refused;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& password = (*texts)[2 * i];
        const std::string& name = (*texts)[2 * i + 1];
        const Outcome outcome = JudgedCall([&] {
            return SetOperatorName(0, PrinterResults, 0, rows[i].number, password.c_str(),
                                   name.c_str());
        });
        if (outcome != Outcome::Done) {
            host.showWarning("Ошибка записи информации об операторе!");
            return outcome;
        }
    }
    host.showMessage("Успешно!");
    return Outcome::Done;
}
