/*
 * Builds the data of the receipt commands: opening, sales, subtotal, total, text, closing,
 * cancelling, cutting, the drawer, cash in and out, and the beep. Numbers are checked before
 * anything is sent: they must be finite, in range, and percent and amount must not both be given.
 * Checked numbers are written with a point through FixedPoint and handed to Send. A refused
 * argument sends nothing.
 */
#include "Commands.h"
#include "NumberFormat.h"
#include "Send.h"

namespace {

const char kPercentAndAmount[] = "заданы и процент, и сумма";

// Operator 3, password "pw" and number 12 give "00003,pw,00012,I".
std::string ReceiptOpening(int operatorNumber, const char* password, int number) {
    return ZeroPadded(operatorNumber, 5) + "," + password + "," + ZeroPadded(number, 5) + ",I";
}

}  // namespace

int OpenNonFiscalReceipt(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 38);
}

int CloseNonFiscalReceipt(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 39);
}

int PrintNonFiscalText(WindowHandle window, ResultCallback callback, int message,
                       const char* text) {
    return Send(window, callback, message, 42, text);
}

int SetHeaderFooter(WindowHandle window, ResultCallback callback, int message, int line,
                    const char* text) {
    char selector;
    switch (line) {
        case 67:
            selector = 'C';
            break;
        case 73:
            selector = 'I';
            break;
        case 74:
            selector = 'J';
            break;
        case 76:
            selector = 'L';
            break;
        default:
            if (line < 0 || line > 7)
                return Refuse(window, callback, message, 43, -1,
                              "неверный номер строки " + std::to_string(line));
            selector = static_cast<char>('0' + line);
    }
    return Send(window, callback, message, 43, selector + std::string(text));
}

int OpenFiscalReceipt(WindowHandle window, ResultCallback callback, int message, int operatorNumber,
                      const char* password, int number, int /*spare*/) {
    // Only the password can hold a comma; the operator and receipt numbers go out zero-padded.
    if (!MiddleFieldsFit({password})) return RefuseSeparator(window, callback, message, 48);
    return Send(window, callback, message, 48, ReceiptOpening(operatorNumber, password, number));
}

int OpenRefundReceipt(WindowHandle window, ResultCallback callback, int message, int operatorNumber,
                      const char* password, int number, int /*spare*/) {
    if (!MiddleFieldsFit({password})) return RefuseSeparator(window, callback, message, 85);
    return Send(window, callback, message, 85, ReceiptOpening(operatorNumber, password, number));
}

int RegisterSaleAndDisplay(WindowHandle window, ResultCallback callback, int message,
                           unsigned char saleFlag, int article, double quantity, double percent,
                           double amount) {
    const auto refuse = [&](const char* reason) {
        return Refuse(window, callback, message, 52, -1, reason);
    };
    // The finiteness check must come first: nan fails every later comparison and would otherwise
    // pass the percent range.
    if (!AreSendableNumbers({quantity, percent, amount})) return refuse(kNotANumber);
    if (percent != 0 && amount != 0) return refuse(kPercentAndAmount);
    if (quantity < 0) return refuse("отрицательное количество");
    if (percent < -99.99 || percent > 99.99)
        return refuse("процент вне пределов от -99.99 до 99.99");
    // A zero saleFlag prefixes "-". Article 5, quantity 2 and amount 1.5 give "5*2.000;1.50". A
    // zero quantity, percent or amount leaves its part out.
    std::string data = saleFlag == 0 ? "-" : "";
    data += std::to_string(article);
    if (quantity > 0) data += "*" + FixedPoint(quantity, 3);
    if (percent != 0) data += "," + FixedPoint(percent, 2);
    if (amount != 0) data += ";" + FixedPoint(amount, 2);
    return Send(window, callback, message, 52, data);
}

int Subtotal(WindowHandle window, ResultCallback callback, int message, int print, int display,
             double percent, double amount) {
    // Any non-zero print or display flag counts as '1': print 1, display 0 and percent 10 give
    // "10,10.00".
    std::string data = {print ? '1' : '0', display ? '1' : '0'};
    if (!AreSendableNumbers({percent, amount}))
        return Refuse(window, callback, message, 51, -1, kNotANumber);
    if (percent != 0 && amount != 0)
        return Refuse(window, callback, message, 51, -1, kPercentAndAmount);
    if (percent != 0) data += "," + FixedPoint(percent, 2);
    if (amount != 0) data += ";" + FixedPoint(amount, 2);
    return Send(window, callback, message, 51, data);
}

int Total(WindowHandle window, ResultCallback callback, int message, const char* text,
          unsigned char paymentLetter, double amount) {
    if (!IsSendableNumber(amount)) return Refuse(window, callback, message, 53, -1, kNotANumber);
    // A zero payment letter means 'P': text "Sum" and amount 12 give "Sum", a tab, then "P12.00".
    const char letter = paymentLetter == 0 ? 'P' : static_cast<char>(paymentLetter);
    return Send(window, callback, message, 53,
                std::string(text) + '\t' + letter + FixedPoint(amount, 2));
}

int PrintFiscalText(WindowHandle window, ResultCallback callback, int message, const char* text) {
    return Send(window, callback, message, 54, text);
}

int CloseFiscalReceipt(WindowHandle window, ResultCallback callback, int message) {
    // A refusal by the link would refuse the second as well: reported once.
    if (const int refused = Send(window, callback, message, 33)) return refused;
    // Reached only when command 33 returned 0; this call's result is then the whole result.
    return Send(window, callback, message, 56);
}

int CancelReceipt(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 57);
}

int CutReceipt(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 45);
}

int OpenDrawer(WindowHandle window, ResultCallback callback, int message, int pulse) {
    // A pulse of 4 or less sends empty data; 5 sends "5".
    return Send(window, callback, message, 106, pulse > 4 ? std::to_string(pulse) : "");
}

int CashInOut(WindowHandle window, ResultCallback callback, int message, double amount) {
    if (!IsSendableNumber(amount)) return Refuse(window, callback, message, 70, -1, kNotANumber);
    // A zero amount sends empty data. Otherwise the sign stays, so -20 gives "-20.00".
    return Send(window, callback, message, 70, amount != 0 ? FixedPoint(amount, 2) : "");
}

int Beep(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 80);
}
