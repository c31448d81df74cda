#pragma once

// One call per printer command. Each takes (window, callback, message) first, checks its own
// arguments, formats the data field and hands it to the link.
//
// Returns 0 when the exchange took place, -1 when the link refused it (busy, never opened, data
// too long), and -1 to -4 for arguments the call rejects; then nothing is sent, and the callback
// receives one record flagged rfRefused (RefuseCommand), so the refused call counts as failed.
// The printer's verdict is never in the return value: it is in the RetData.
// Numbers are sent with every digit; inf and nan are refused (-1, a price -4).
// A text bound for a field in the middle of the data (a password, a date, a mask) must not hold
// the comma that separates fields: the call is refused (-1). The last field (a name, a printed
// or displayed text) is sent as given, commas included.
// Texts are Windows-1251 bytes.

#include "Link.h"
#include "RetData.h"

// Receipts and printing.
int OpenNonFiscalReceipt(WindowHandle window, ResultCallback callback, int message);
int CloseNonFiscalReceipt(WindowHandle window, ResultCallback callback, int message);
int PrintNonFiscalText(WindowHandle window, ResultCallback callback, int message, const char* text);
// Line 0 to 7, or 67, 73, 74, 76 ("C", "I", "J", "L"); any other line returns -1.
int SetHeaderFooter(WindowHandle window, ResultCallback callback, int message, int line,
                    const char* text);
int OpenFiscalReceipt(WindowHandle window, ResultCallback callback, int message, int operatorNumber,
                      const char* password, int number, int spare);
int OpenRefundReceipt(WindowHandle window, ResultCallback callback, int message, int operatorNumber,
                      const char* password, int number, int spare);
// -1 when percent and amount are both nonzero, quantity is negative or percent is outside
// -99.99 .. 99.99.
int RegisterSaleAndDisplay(WindowHandle window, ResultCallback callback, int message,
                           unsigned char saleFlag, int article, double quantity, double percent,
                           double amount);
// -1 when percent and amount are both nonzero.
int Subtotal(WindowHandle window, ResultCallback callback, int message, int print, int display,
             double percent, double amount);
// Payment letter 0 is sent as "P".
int Total(WindowHandle window, ResultCallback callback, int message, const char* text,
          unsigned char paymentLetter, double amount);
int PrintFiscalText(WindowHandle window, ResultCallback callback, int message, const char* text);
// Two exchanges, 33 then 56, each delivered on its own; returns the second's result, or the
// first's refusal (the second is then not sent).
int CloseFiscalReceipt(WindowHandle window, ResultCallback callback, int message);
int CancelReceipt(WindowHandle window, ResultCallback callback, int message);
int CutReceipt(WindowHandle window, ResultCallback callback, int message);
int OpenDrawer(WindowHandle window, ResultCallback callback, int message, int pulse);
int CashInOut(WindowHandle window, ResultCallback callback, int message, double amount);
int Beep(WindowHandle window, ResultCallback callback, int message);

// Reports.
int XZReport(WindowHandle window, ResultCallback callback, int message, const char* password,
             char type);
// Type "S", "P" or "G"; any other returns -1.
int ArticlesReport(WindowHandle window, ResultCallback callback, int message, const char* password,
                   char type);
// Record numbers 0 to 9999 (sent as four digits); any other returns -2.
int FullPeriodicReportByNumber(WindowHandle window, ResultCallback callback, int message,
                               const char* password, int first, int last);
int ShortPeriodicReportByNumber(WindowHandle window, ResultCallback callback, int message,
                                const char* password, int first, int last);
int FullPeriodicReportByDate(WindowHandle window, ResultCallback callback, int message,
                             const char* password, const char* from, const char* to);
int ShortPeriodicReportByDate(WindowHandle window, ResultCallback callback, int message,
                              const char* password, const char* from, const char* to);
int PrintDiagnostics(WindowHandle window, ResultCallback callback, int message);

// State, settings and information.
int GetStatus(WindowHandle window, ResultCallback callback, int message, int flag);
int GetDiagnostics(WindowHandle window, ResultCallback callback, int message, int flag);
int SetDateTime(WindowHandle window, ResultCallback callback, int message, const char* date,
                const char* time);
int GetDateTime(WindowHandle window, ResultCallback callback, int message);
int SetDecimalsAndTaxRates(WindowHandle window, ResultCallback callback, int message,
                           const char* password, int decimals, const char* enableMask, double rate1,
                           double rate2, double rate3, double rate4);
int ReadDecimalsAndTaxRates(WindowHandle window, ResultCallback callback, int message);
int GetTaxRates(WindowHandle window, ResultCallback callback, int message);
int GetTaxNumber(WindowHandle window, ResultCallback callback, int message);
int ReadNetworkSettings(WindowHandle window, ResultCallback callback, int message);
int ReadIdDev(WindowHandle window, ResultCallback callback, int message);

// Operators and articles.
int GetOperatorInfo(WindowHandle window, ResultCallback callback, int message, int operatorNumber);
int SetOperatorPassword(WindowHandle window, ResultCallback callback, int message,
                        int operatorNumber, const char* oldPassword, const char* newPassword);
int SetOperatorName(WindowHandle window, ResultCallback callback, int message, int operatorNumber,
                    const char* password, const char* name);
// Operator outside 1 to 15 returns -1.
int ResetOperatorPassword(WindowHandle window, ResultCallback callback, int message,
                          int operatorNumber, const char* password);
// -1 article 0 or negative, -2 tax group not А..Д (Windows-1251 or the printer's code page),
// -3 group outside 1 to 99, -4 price 0 or negative; checked in that order.
int ProgramArticle(WindowHandle window, ResultCallback callback, int message,
                   unsigned char taxGroup, int article, int group, double price,
                   const char* password, const char* name);
// Article 0 deletes all; a negative article returns -1.
int DeleteArticles(WindowHandle window, ResultCallback callback, int message, int article,
                   const char* password);

// Customer display.
int ClearDisplay(WindowHandle window, ResultCallback callback, int message);
// Write one row of the customer display. `text` is cut to 20 characters in place. With the
// pass-through flag set the row goes out with the plain row command and its result is returned;
// otherwise it is drawn through display control sequences and the call returns 0, or the code of
// the first refused sequence (the rest of the row is then not sent).
int DisplayUpperRow(WindowHandle window, ResultCallback callback, int message, char* text);
int DisplayLowerRow(WindowHandle window, ResultCallback callback, int message, char* text);
