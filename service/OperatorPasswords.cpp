#include "OperatorPasswords.h"

#include <functional>
#include <optional>
#include <vector>

#include "Commands.h"
#include "JudgedCall.h"
#include "TypedTexts.h"

namespace {

// The passwords in Windows-1251, in the order of the command's data; nothing when one cannot go.
using PasswordFields = std::optional<std::vector<std::string>>;

// The new password ends the data, but is meant to be typed into the old one's place later: it
// may not hold a comma either.
PasswordFields ChangeFields(const PasswordChange& change, std::string& refusal) {
    return JudgeTypedTexts({{change.oldPassword, "Старый пароль", FieldPlace::Middle},
                            {change.newPassword, "Новый пароль", FieldPlace::Middle}},
                           refusal);
}

PasswordFields ResetFields(const PasswordReset& reset, std::string& refusal) {
    return JudgeTypedTexts(
        {{reset.administratorPassword, "Пароль Администратора", FieldPlace::Middle}}, refusal);
}

// One password command with events let through around it, then its verdict; or, when the
// passwords cannot go out as typed, the refusal and nothing sent.
Outcome RunPasswordCommand(Host& host, const PasswordFields& passwords, const std::string& refusal,
                           const std::function<int(const std::vector<std::string>&)>& command,
                           const char* failure, const char* success) {
    if (!passwords) {
        host.showWarning(refusal);
        return Outcome::Refused;
    }
    host.pumpEvents();
    const Outcome outcome = JudgedCall([&] { return command(*passwords); });
    host.pumpEvents();
    if (outcome == Outcome::Done)
        host.showMessage(success);
    else
        host.showWarning(failure);
    return outcome;
}

}  // namespace

bool JudgePasswordChange(const PasswordChange& change, std::string& refusal) {
    return ChangeFields(change, refusal).has_value();
}

bool JudgePasswordReset(const PasswordReset& reset, std::string& refusal) {
    return ResetFields(reset, refusal).has_value();
}

Outcome ChangeOperatorPassword(Host& host, const PasswordChange& change) {
    std::string refusal;
    const PasswordFields passwords = ChangeFields(change, refusal);
    return RunPasswordCommand(
        host, passwords, refusal,
        [&](const std::vector<std::string>& typed) {
            return SetOperatorPassword(0, PrinterResultsx, 0, change.operatorNumber,
                                       typed[0].c_str(), typed[1].c_str());
        },
        "Ошибка установки нового пароля кассира", "Новый пароль установлен!");
}

Outcome ResetOperatorPasswordTo7419(Host& host, const PasswordReset& reset) {
    std::string refusal;
    const PasswordFields administrator = ResetFields(reset, refusal);
    return RunPasswordCommand(
        host, administrator, refusal,
        [&](const std::vector<std::string>& typed) {
            return ResetOperatorPassword(0, PrinterResultsx, 0, reset.operatorNumber,
                                         typed[0].c_str());
        },
        "Ошибка обнуления пароля кассира", "Пароль обнулен, новое значение пароля - 7419");
}
