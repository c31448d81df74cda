/*
 * Builds the data of the operator and article commands from the arguments and hands it to Send.
 * Arguments that would garble the data are refused first, through Refuse or RefuseSeparator, and
 * nothing is sent. The field that stands last goes out as given, commas included.
 */
#include "Commands.h"
#include "NumberFormat.h"
#include "Send.h"

namespace {

// Operator 3 with "old" and "new" gives "3,old,new"; callers check only `first` for commas, since
// `second` stands last.
std::string Joined(int number, const char* first, const char* second) {
    return std::to_string(number) + "," + first + "," + second;
}

// Accepts only 0xC0 to 0xC4 and 0x80 to 0x84; any other byte, Latin letters included, is refused
// with -2.
bool IsTaxGroupLetter(unsigned char letter) {
    // А to Д in Windows-1251, or the same letters in the printer's code page.
    return (letter >= 0xC0 && letter <= 0xC4) || (letter >= 0x80 && letter <= 0x84);
}

}  // namespace

int GetOperatorInfo(WindowHandle window, ResultCallback callback, int message, int operatorNumber) {
    return Send(window, callback, message, 112, std::to_string(operatorNumber));
}

int SetOperatorPassword(WindowHandle window, ResultCallback callback, int message,
                        int operatorNumber, const char* oldPassword, const char* newPassword) {
    // The new password stands last, so a comma in it reaches the printer as part of that password.
    if (!MiddleFieldsFit({oldPassword})) return RefuseSeparator(window, callback, message, 101);
    return Send(window, callback, message, 101, Joined(operatorNumber, oldPassword, newPassword));
}

int SetOperatorName(WindowHandle window, ResultCallback callback, int message, int operatorNumber,
                    const char* password, const char* name) {
    if (!MiddleFieldsFit({password})) return RefuseSeparator(window, callback, message, 102);
    return Send(window, callback, message, 102, Joined(operatorNumber, password, name));
}

int ResetOperatorPassword(WindowHandle window, ResultCallback callback, int message,
                          int operatorNumber, const char* password) {
    // Operator 0 or 16 is refused with -1; the password stands last and is not checked for commas.
    if (operatorNumber < 1 || operatorNumber > 15)
        return Refuse(
            window, callback, message, 119, -1,
            "номер оператора " + std::to_string(operatorNumber) + " вне пределов от 1 до 15");
    return Send(window, callback, message, 119, std::to_string(operatorNumber) + "," + password);
}

int ProgramArticle(WindowHandle window, ResultCallback callback, int message,
                   unsigned char taxGroup, int article, int group, double price,
                   const char* password, const char* name) {
    const auto refuse = [&](int code, const char* reason) {
        return Refuse(window, callback, message, 107, code, reason);
    };
    // Checks run in this order, so the first bad argument sets the code: -1 article, -2 tax group,
    // -3 group, -4 price, then -1 for a comma.
    if (article <= 0) return refuse(-1, "номер артикула должен быть больше 0");
    if (!IsTaxGroupLetter(taxGroup)) return refuse(-2, "налоговая группа должна быть от А до Д");
    if (group < 1 || group > 99) return refuse(-3, "группа товара вне пределов от 1 до 99");
    // `!(price > 0)` also rejects nan, since every comparison with nan is false; IsSendableNumber
    // then rejects infinity.
    if (!(price > 0) || !IsSendableNumber(price))
        return refuse(-4, "цена должна быть числом больше 0");
    if (!MiddleFieldsFit({password})) return RefuseSeparator(window, callback, message, 107);
    // Tax byte 0xC0, article 12, group 3, price 5 and password "pw" give "P", that byte,
    // "12,3,5.00,pw," and the name.
    const std::string data = "P" + std::string(1, static_cast<char>(taxGroup)) +
                             std::to_string(article) + "," + std::to_string(group) + "," +
                             FixedPoint(price, 2) + "," + password + "," + name;
    return Send(window, callback, message, 107, data);
}

int DeleteArticles(WindowHandle window, ResultCallback callback, int message, int article,
                   const char* password) {
    if (article < 0)
        return Refuse(window, callback, message, 107, -1, "отрицательный номер артикула");
    // Article 0 deletes every article ("DA,pw"); article 7 gives "D7,pw".
    const std::string data = article == 0 ? std::string("DA,") + password
                                          : "D" + std::to_string(article) + "," + password;
    return Send(window, callback, message, 107, data);
}
