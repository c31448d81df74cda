#pragma once

// An operator's password set by the operator's old one, or reset to the printer's 7419 by the
// administrator's. The passwords are fields in the middle of their commands: none may hold a
// comma, and each must have a Windows-1251 form.

#include <string>

#include "Host.h"
#include "Outcome.h"

// What "Установить пароль кассира" sends; the passwords as typed (UTF-8).
struct PasswordChange {
    int operatorNumber = 0;
    std::string oldPassword;
    std::string newPassword;
};

// What "Обнулить пароль кассира (7419)" sends; the password as typed (UTF-8).
struct PasswordReset {
    int operatorNumber = 0;
    std::string administratorPassword;
};

// False, with `refusal` set to what the page shows, when a password cannot go out as typed.
bool JudgePasswordChange(const PasswordChange& change, std::string& refusal);
bool JudgePasswordReset(const PasswordReset& reset, std::string& refusal);

// Sets the password (command 101): "Новый пароль установлен!" or, after the printer's own
// message, "Ошибка установки нового пароля кассира". A password that cannot go out is refused
// with its message and nothing is sent. Events are let through before and after the command.
Outcome ChangeOperatorPassword(Host& host, const PasswordChange& change);

// Resets the password to 7419 (command 119): "Пароль обнулен, новое значение пароля - 7419" or
// "Ошибка обнуления пароля кассира"; refusals and events as above.
Outcome ResetOperatorPasswordTo7419(Host& host, const PasswordReset& reset);
