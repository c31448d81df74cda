/*
 * Sends the state, date and time, and tax rate commands. Most of them carry fixed data or none.
 * Only the tax rate setting checks its arguments.
 */
#include "Commands.h"
#include "NumberFormat.h"
#include "Send.h"

int GetStatus(WindowHandle window, ResultCallback callback, int message, int flag) {
    // A non-zero flag sends "X", zero sends "W".
    return Send(window, callback, message, 74, flag ? "X" : "W");
}

int GetDiagnostics(WindowHandle window, ResultCallback callback, int message, int flag) {
    return Send(window, callback, message, 90, flag ? "1" : "0");
}

int SetDateTime(WindowHandle window, ResultCallback callback, int message, const char* date,
                const char* time) {
    // Date and time are joined by one space, unchecked.
    return Send(window, callback, message, 61, std::string(date) + " " + time);
}

int GetDateTime(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 62);
}

int SetDecimalsAndTaxRates(WindowHandle window, ResultCallback callback, int message,
                           const char* password, int decimals, const char* enableMask, double rate1,
                           double rate2, double rate3, double rate4) {
    if (!AreSendableNumbers({rate1, rate2, rate3, rate4}))
        return Refuse(window, callback, message, 83, -1, kNotANumber);
    if (!MiddleFieldsFit({password, enableMask}))
        return RefuseSeparator(window, callback, message, 83);
    // The enable mask is followed by the rates, so it is checked as a middle field. Password "pw",
    // decimals 2, mask "1111" and rates 20, 9, 0, 0 give "pw,2,1111,20.00,9.00,0.00,0.00".
    std::string data = std::string(password) + "," + std::to_string(decimals) + "," + enableMask;
    for (double rate : {rate1, rate2, rate3, rate4}) data += "," + FixedPoint(rate, 2, 4);
    return Send(window, callback, message, 83, data);
}

int ReadDecimalsAndTaxRates(WindowHandle window, ResultCallback callback, int message) {
    // The same command 83 with empty data reads the settings instead of writing them.
    return Send(window, callback, message, 83);
}

int GetTaxRates(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 97);
}

int GetTaxNumber(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 99);
}

int ReadNetworkSettings(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 37);
}

int ReadIdDev(WindowHandle window, ResultCallback callback, int message) {
    return Send(window, callback, message, 255);
}
