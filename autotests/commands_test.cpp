// Every command call: the exchanges it makes (code and exact data), or the code with which it
// refuses its arguments without sending anything.

#include "Commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>

#include "CommaLocale.h"
#include "LinkFixture.h"
#include "TypedField.h"
#include "Windows1251.h"

namespace {

// One row of the table: `call` runs a command with the fixture's callback, `returned` is the code
// it must return, and `exchanges` are the command and data pairs it must send, in order.
struct CallCase {
    const char* name;
    // The callback comes in as a parameter so that the lambda built by CALL can hand the fixture's
    // Record to the command under test.
    std::function<int(ResultCallback)> call;
    int returned;
    std::vector<Exchange> exchanges;  // empty: nothing may be sent
};

// Infinity and NaN check that non-finite amounts, quantities, rates and prices are refused before
// anything is sent.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Converted once, when the program starts, because the exchanges record bytes as the link sends
// them: the expected data has to hold the Windows-1251 bytes, not UTF-8.
const std::string kKulebyaka = Utf8ToWindows1251("Кулебяка");
// In the ProgramArticle cases the tax-group byte 0xC0 must reach the data unchanged, and this
// one-letter string is that same byte in Windows-1251.
const std::string kCyrillicA = Utf8ToWindows1251("А");

class CommandsTest : public LinkFixture {
  protected:
    // Pass-through is switched on after the base setup, so the recorded data is what each call
    // formats and not what the send table makes of it.
    void SetUp() override {
        LinkFixture::SetUp();
        SetPassThrough(1);  // data fields on the wire exactly as the calls format them
    }

    // Runs the call with every exchange answered, and gives what went over the line.
    std::vector<Exchange> Run(const CallCase& c, int* returned) {
        // Eight answers are queued, more than any call here needs; the closing of a fiscal receipt
        // uses two exchanges, the most of any case.
        for (int i = 0; i < 8; ++i) line->reply(Answer("", {}, 0));
        *returned = c.call(Record);
        return Sent();
    }
};

// The fixture and the parameter interface are joined so that every CallCase runs with a fresh link
// and line.
class CallTest : public CommandsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallTest, SendsExactlyItsDataOrRefuses) {
    const CallCase& c = GetParam();
    int returned = 99;
    EXPECT_EQ(Run(c, &returned), c.exchanges);
    EXPECT_EQ(returned, c.returned);
    // On success each exchange delivers one result. The closing of a fiscal receipt, for example,
    // sends 33 then 56 and so must deliver two.
    if (c.returned == 0) {
        EXPECT_EQ(delivered.size(), c.exchanges.size()) << "each exchange reaches the callback";
        return;
    }
    // A refusal reaches the callback too, once, and says why.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].Flags, static_cast<std::uint32_t>(rfRefused));
    EXPECT_STRNE(RefusalReason(), "");
}

// A captureless lambda whose parameter is named `cb`, so the expression given can pass `cb` on. It
// converts into the std::function inside CallCase.
#define CALL(expression) [](ResultCallback cb) { return expression; }

INSTANTIATE_TEST_SUITE_P(
    Receipts, CallTest,
    ::testing::Values(
        CallCase{"OpenNonFiscal", CALL(OpenNonFiscalReceipt(0, cb, 0)), 0, {{38, ""}}},
        CallCase{"CloseNonFiscal", CALL(CloseNonFiscalReceipt(0, cb, 0)), 0, {{39, ""}}},
        CallCase{"PrintNonFiscal", CALL(PrintNonFiscalText(0, cb, 0, "ab  c")), 0, {{42, "ab  c"}}},
        CallCase{"HeaderLine3", CALL(SetHeaderFooter(0, cb, 0, 3, "tel. 1")), 0, {{43, "3tel. 1"}}},
        CallCase{"HeaderLine0Empty", CALL(SetHeaderFooter(0, cb, 0, 0, "")), 0, {{43, "0"}}},
        CallCase{"HeaderLine8", CALL(SetHeaderFooter(0, cb, 0, 8, "x")), -1, {}},
        CallCase{"HeaderLineMinus1", CALL(SetHeaderFooter(0, cb, 0, -1, "x")), -1, {}},
        CallCase{"Footer67", CALL(SetHeaderFooter(0, cb, 0, 67, "x")), 0, {{43, "Cx"}}},
        CallCase{"Option73", CALL(SetHeaderFooter(0, cb, 0, 73, "1")), 0, {{43, "I1"}}},
        CallCase{"Option74", CALL(SetHeaderFooter(0, cb, 0, 74, "0")), 0, {{43, "J0"}}},
        CallCase{"Option75", CALL(SetHeaderFooter(0, cb, 0, 75, "0")), -1, {}},
        CallCase{"Option76", CALL(SetHeaderFooter(0, cb, 0, 76, "1")), 0, {{43, "L1"}}},
        CallCase{"OpenFiscal",
                 CALL(OpenFiscalReceipt(0, cb, 0, 1, "7419", 1, 1)),
                 0,
                 {{48, "00001,7419,00001,I"}}},
        CallCase{"OpenFiscalNoCashier",
                 CALL(OpenFiscalReceipt(0, cb, 0, 0, "7419", 1, 9)),
                 0,
                 {{48, "00000,7419,00001,I"}}},
        CallCase{"OpenRefund",
                 CALL(OpenRefundReceipt(0, cb, 0, 13, "1", 12345, 0)),
                 0,
                 {{85, "00013,1,12345,I"}}},
        CallCase{"SaleWithPercent",
                 CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 100, 4, -5, 0)),
                 0,
                 {{52, "100*4.000,-5.00"}}},
        CallCase{"SaleWithAmount",
                 CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 100, 2, 0, -1)),
                 0,
                 {{52, "100*2.000;-1.00"}}},
        CallCase{"SalePlain",
                 CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 100, 2, 0, 0)),
                 0,
                 {{52, "100*2.000"}}},
        CallCase{"SaleFlagZero",
                 CALL(RegisterSaleAndDisplay(0, cb, 0, 0, 100, 2, -5, 0)),
                 0,
                 {{52, "-100*2.000,-5.00"}}},
        CallCase{"SaleNoQuantity",
                 CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 7, 0, 0, 3.5)),
                 0,
                 {{52, "7;3.50"}}},
        CallCase{
            "SalePercentAndAmount", CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 1, 1, 5, 1)), -1, {}},
        CallCase{
            "SaleNegativeQuantity", CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 1, -1, 0, 0)), -1, {}},
        CallCase{"SalePercent150", CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 1, 1, 150, 0)), -1, {}},
        CallCase{"SalePercentEdge",
                 CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 1, 1, -99.99, 0)),
                 0,
                 {{52, "1*1.000,-99.99"}}},
        CallCase{"SubtotalAmount", CALL(Subtotal(0, cb, 0, 1, 1, 0, -1)), 0, {{51, "11;-1.00"}}},
        CallCase{"SubtotalPercent", CALL(Subtotal(0, cb, 0, 0, 1, 10, 0)), 0, {{51, "01,10.00"}}},
        CallCase{"SubtotalPlain", CALL(Subtotal(0, cb, 0, 1, 0, 0, 0)), 0, {{51, "10"}}},
        CallCase{"SubtotalBoth", CALL(Subtotal(0, cb, 0, 1, 1, 5, 1)), -1, {}},
        CallCase{"TotalLetterZero", CALL(Total(0, cb, 0, "abc", 0, 5)), 0, {{53, "abc\tP5.00"}}},
        CallCase{"TotalPayment", CALL(Total(0, cb, 0, "", 'P', 10)), 0, {{53, "\tP10.00"}}},
        CallCase{"TotalZeroAmount", CALL(Total(0, cb, 0, "", 'N', 0)), 0, {{53, "\tN0.00"}}},
        CallCase{"PrintFiscal", CALL(PrintFiscalText(0, cb, 0, "F  T")), 0, {{54, "F  T"}}},
        CallCase{"CloseFiscalIsTwoExchanges",
                 CALL(CloseFiscalReceipt(0, cb, 0)),
                 0,
                 {{33, ""}, {56, ""}}},
        CallCase{"Cancel", CALL(CancelReceipt(0, cb, 0)), 0, {{57, ""}}},
        CallCase{"Cut", CALL(CutReceipt(0, cb, 0)), 0, {{45, ""}}},
        CallCase{"Drawer4", CALL(OpenDrawer(0, cb, 0, 4)), 0, {{106, ""}}},
        CallCase{"Drawer5", CALL(OpenDrawer(0, cb, 0, 5)), 0, {{106, "5"}}},
        CallCase{"CashOut", CALL(CashInOut(0, cb, 0, -10)), 0, {{70, "-10.00"}}},
        CallCase{"CashIn", CALL(CashInOut(0, cb, 0, 10)), 0, {{70, "10.00"}}},
        CallCase{"CashZero", CALL(CashInOut(0, cb, 0, 0)), 0, {{70, ""}}},
        // Every digit goes out, however many; the link refuses what outgrows a frame.
        CallCase{
            "CashHuge",
            CALL(CashInOut(0, cb, 0, 1e70)),
            0,
            {{70, "10000000000000000725314363815292351261583744096465219555182101554790400.00"}}},
        CallCase{"CashTooLongForAFrame", CALL(CashInOut(0, cb, 0, -1e200)), -1, {}},
        CallCase{"CashInfinite", CALL(CashInOut(0, cb, 0, kInfinity)), -1, {}},
        CallCase{"CashNotANumber", CALL(CashInOut(0, cb, 0, kNotANumber)), -1, {}},
        CallCase{"TotalNotANumber", CALL(Total(0, cb, 0, "", 'P', kNotANumber)), -1, {}},
        CallCase{"SubtotalInfinite", CALL(Subtotal(0, cb, 0, 1, 1, 0, -kInfinity)), -1, {}},
        CallCase{"SaleQuantityNotANumber",
                 CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 1, kNotANumber, 0, 0)),
                 -1,
                 {}},
        CallCase{"SaleAmountInfinite",
                 CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 1, 1, 0, kInfinity)),
                 -1,
                 {}},
        CallCase{"Beep", CALL(Beep(0, cb, 0)), 0, {{80, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Record numbers are padded to four digits, so 5 becomes "0005" and 0 becomes "0000". Numbers of
// -1 or 10000 are refused with -2 before anything is sent. The articles report takes 'S' and 'G'
// and refuses 'X'. The full report by date expects the from-date padded to six characters with
// leading spaces ("  0101"), while the short one sends it as given.
INSTANTIATE_TEST_SUITE_P(
    Reports, CallTest,
    ::testing::Values(
        CallCase{"XReport", CALL(XZReport(0, cb, 0, "7419", '2')), 0, {{69, "7419,2"}}},
        CallCase{"ZReport", CALL(XZReport(0, cb, 0, "7419", '0')), 0, {{69, "7419,0"}}},
        CallCase{"ArticlesS", CALL(ArticlesReport(0, cb, 0, "7419", 'S')), 0, {{111, "7419,S"}}},
        CallCase{"ArticlesG", CALL(ArticlesReport(0, cb, 0, "1", 'G')), 0, {{111, "1,G"}}},
        CallCase{"ArticlesX", CALL(ArticlesReport(0, cb, 0, "7419", 'X')), -1, {}},
        CallCase{"FullByNumber",
                 CALL(FullPeriodicReportByNumber(0, cb, 0, "1", 5, 123)),
                 0,
                 {{73, "1,0005,0123"}}},
        CallCase{"ShortByNumber",
                 CALL(ShortPeriodicReportByNumber(0, cb, 0, "1", 1, 9999)),
                 0,
                 {{95, "1,0001,9999"}}},
        CallCase{"ShortByNumberFromZero",
                 CALL(ShortPeriodicReportByNumber(0, cb, 0, "1", 0, 0)),
                 0,
                 {{95, "1,0000,0000"}}},
        CallCase{"NegativeRecordNumber",
                 CALL(ShortPeriodicReportByNumber(0, cb, 0, "1", -1, 5)),
                 -2,
                 {}},
        CallCase{"RecordNumberOfFiveDigits",
                 CALL(FullPeriodicReportByNumber(0, cb, 0, "1", 1, 10000)),
                 -2,
                 {}},
        CallCase{"FullByDate",
                 CALL(FullPeriodicReportByDate(0, cb, 0, "1", "0101", "311226")),
                 0,
                 {{94, "1,  0101,311226"}}},
        CallCase{"ShortByDate",
                 CALL(ShortPeriodicReportByDate(0, cb, 0, "1", "0101", "311226")),
                 0,
                 {{79, "1,0101,311226"}}},
        CallCase{"Diagnostics", CALL(PrintDiagnostics(0, cb, 0)), 0, {{71, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// GetStatus sends "X" for 1 and "W" for 0. GetDiagnostics sends "1" for 7 and "0" for 0. Reading
// the decimals and tax rates uses the same command 83 as setting them, with empty data.
// ResetOperatorPassword accepts operators 1 and 15 and refuses 0 and 16. ProgramArticle checks in
// a fixed order, so the first failing check sets the code: a zero article gives -1, a tax group
// such as 0xC5 or 'A' gives -2, group 0 or 100 gives -3, and a price of 0 or a non-finite price
// gives -4. DeleteArticles sends "A" for 0 and refuses a negative number.
INSTANTIATE_TEST_SUITE_P(
    StateAndOperators, CallTest,
    ::testing::Values(
        CallCase{"StatusX", CALL(GetStatus(0, cb, 0, 1)), 0, {{74, "X"}}},
        CallCase{"StatusW", CALL(GetStatus(0, cb, 0, 0)), 0, {{74, "W"}}},
        CallCase{"Diagnostics1", CALL(GetDiagnostics(0, cb, 0, 7)), 0, {{90, "1"}}},
        CallCase{"Diagnostics0", CALL(GetDiagnostics(0, cb, 0, 0)), 0, {{90, "0"}}},
        CallCase{"SetDateTime",
                 CALL(SetDateTime(0, cb, 0, "12-12-26", "16:05")),
                 0,
                 {{61, "12-12-26 16:05"}}},
        CallCase{"GetDateTime", CALL(GetDateTime(0, cb, 0)), 0, {{62, ""}}},
        CallCase{"SetTaxRates",
                 CALL(SetDecimalsAndTaxRates(0, cb, 0, "7419", 2, "1100", 20, 7, 0, 1.5)),
                 0,
                 {{83, "7419,2,1100,20.00,7.00,0.00,1.50"}}},
        CallCase{"ReadTaxRates", CALL(ReadDecimalsAndTaxRates(0, cb, 0)), 0, {{83, ""}}},
        CallCase{"TaxRates", CALL(GetTaxRates(0, cb, 0)), 0, {{97, ""}}},
        CallCase{"TaxNumber", CALL(GetTaxNumber(0, cb, 0)), 0, {{99, ""}}},
        CallCase{"Network", CALL(ReadNetworkSettings(0, cb, 0)), 0, {{37, ""}}},
        CallCase{"IdDev", CALL(ReadIdDev(0, cb, 0)), 0, {{255, ""}}},
        CallCase{"OperatorInfo", CALL(GetOperatorInfo(0, cb, 0, 3)), 0, {{112, "3"}}},
        CallCase{"OperatorPassword",
                 CALL(SetOperatorPassword(0, cb, 0, 2, "7419", "1111")),
                 0,
                 {{101, "2,7419,1111"}}},
        CallCase{"OperatorName",
                 CALL(SetOperatorName(0, cb, 0, 4, "7419", "Ivan")),
                 0,
                 {{102, "4,7419,Ivan"}}},
        CallCase{"ResetPassword0", CALL(ResetOperatorPassword(0, cb, 0, 0, "1")), -1, {}},
        CallCase{
            "ResetPassword1", CALL(ResetOperatorPassword(0, cb, 0, 1, "9")), 0, {{119, "1,9"}}},
        CallCase{
            "ResetPassword15", CALL(ResetOperatorPassword(0, cb, 0, 15, "9")), 0, {{119, "15,9"}}},
        CallCase{"ResetPassword16", CALL(ResetOperatorPassword(0, cb, 0, 16, "1")), -1, {}},
        CallCase{"ProgramArticle",
                 CALL(ProgramArticle(0, cb, 0, 0xC0, 100, 1, 1.25, "7419", kKulebyaka.c_str())),
                 0,
                 {{107, "P" + kCyrillicA + "100,1,1.25,7419," + kKulebyaka}}},
        CallCase{"ProgramArticlePrinterLetter",
                 CALL(ProgramArticle(0, cb, 0, 0x84, 1, 99, 0.01, "1", "n")),
                 0,
                 {{107,
                   "P\x84"
                   "1,99,0.01,1,n"}}},
        // The checks run in order: article, tax group, group, price.
        CallCase{"ArticleZeroBeforeAllElse",
                 CALL(ProgramArticle(0, cb, 0, 0xC5, 0, 100, 0, "", "")),
                 -1,
                 {}},
        CallCase{"TaxGroupYe", CALL(ProgramArticle(0, cb, 0, 0xC5, 1, 100, 0, "", "")), -2, {}},
        CallCase{"TaxGroupLatin", CALL(ProgramArticle(0, cb, 0, 'A', 1, 1, 1, "", "")), -2, {}},
        CallCase{"Group100", CALL(ProgramArticle(0, cb, 0, 0xC0, 1, 100, 0, "", "")), -3, {}},
        CallCase{"Group0", CALL(ProgramArticle(0, cb, 0, 0xC4, 1, 0, 1, "", "")), -3, {}},
        CallCase{"Price0", CALL(ProgramArticle(0, cb, 0, 0xC0, 1, 1, 0, "", "")), -4, {}},
        CallCase{"PriceNotANumber",
                 CALL(ProgramArticle(0, cb, 0, 0xC0, 1, 1, kNotANumber, "", "")),
                 -4,
                 {}},
        CallCase{
            "PriceInfinite", CALL(ProgramArticle(0, cb, 0, 0xC0, 1, 1, kInfinity, "", "")), -4, {}},
        CallCase{"TaxRateInfinite",
                 CALL(SetDecimalsAndTaxRates(0, cb, 0, "7419", 2, "1100", 20, kInfinity, 0, 0)),
                 -1,
                 {}},
        CallCase{"DeleteAll", CALL(DeleteArticles(0, cb, 0, 0, "7419")), 0, {{107, "DA,7419"}}},
        CallCase{"Delete12", CALL(DeleteArticles(0, cb, 0, 12, "7419")), 0, {{107, "D12,7419"}}},
        CallCase{"DeleteNegative", CALL(DeleteArticles(0, cb, 0, -1, "7419")), -1, {}},
        CallCase{"ClearDisplay", CALL(ClearDisplay(0, cb, 0)), 0, {{33, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A comma in a field in the middle of the data would shift every field after it: refused, with
// nothing sent. The last field takes the rest of the data and is sent as given.
INSTANTIATE_TEST_SUITE_P(
    Separators, CallTest,
    ::testing::Values(
        CallCase{"NameOfTwoParts",
                 CALL(SetOperatorName(0, cb, 0, 4, "7419", "Ivanov, Ivan")),
                 0,
                 {{102, "4,7419,Ivanov, Ivan"}}},
        CallCase{"PasswordBeforeTheName",
                 CALL(SetOperatorName(0, cb, 0, 4, "7419,Thief", "Petrov")),
                 -1,
                 {}},
        CallCase{"OldPassword", CALL(SetOperatorPassword(0, cb, 0, 2, "7419,1", "1111")), -1, {}},
        CallCase{"ReceiptPassword", CALL(OpenFiscalReceipt(0, cb, 0, 1, "1,2", 0, 0)), -1, {}},
        CallCase{"RefundPassword", CALL(OpenRefundReceipt(0, cb, 0, 1, "1,2", 0, 0)), -1, {}},
        CallCase{"ReportPassword", CALL(XZReport(0, cb, 0, "74,19", '2')), -1, {}},
        CallCase{"ArticleReportPassword", CALL(ArticlesReport(0, cb, 0, "7,4", 'S')), -1, {}},
        CallCase{
            "PeriodicPassword", CALL(FullPeriodicReportByNumber(0, cb, 0, "1,", 1, 2)), -1, {}},
        CallCase{"PeriodicFrom",
                 CALL(ShortPeriodicReportByDate(0, cb, 0, "1", "01,01", "311226")),
                 -1,
                 {}},
        CallCase{"TaxRatesMask",
                 CALL(SetDecimalsAndTaxRates(0, cb, 0, "7419", 2, "1,00", 20, 7, 0, 1.5)),
                 -1,
                 {}},
        CallCase{
            "ArticlePassword", CALL(ProgramArticle(0, cb, 0, 0xC0, 1, 1, 1, "74,19", "n")), -1, {}},
        CallCase{"ArticleNameWithComma",
                 CALL(ProgramArticle(0, cb, 0, 0xC0, 1, 1, 1, "7419", "a,b")),
                 0,
                 {{107, "P" + kCyrillicA + "1,1,1.00,7419,a,b"}}},
        CallCase{"PrintedText", CALL(PrintNonFiscalText(0, cb, 0, "a, b")), 0, {{42, "a, b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each refused call still delivers one record. The closing of a fiscal receipt stops after its
// first exchange is refused, which gives two deliveries in all, not three.
TEST_F(CommandsTest, LinkRefusalReachesTheCallbackOncePerCall) {
    // Assigning a default LinkState replaces the link the fixture opened, so every exchange after
    // this is refused.
    Link() = LinkState{};  // never opened
    EXPECT_EQ(GetStatus(0, Record, 0, 1), -1);
    EXPECT_EQ(CloseFiscalReceipt(0, Record, 0), -1);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].Cmd, 74);
    EXPECT_EQ(delivered[1].Cmd, 33) << "the second half of the closing is not tried";
    for (const RetData& result : delivered)
        EXPECT_EQ(result.Flags, static_cast<std::uint32_t>(rfRefused));
}

// The call itself accepts the 190 characters. The empty `written` buffer shows that the link
// refuses the frame before a single byte goes on the line.
TEST_F(CommandsTest, TooLongATextIsRefusedByTheLink) {
    const std::string text(190, 'x');
    EXPECT_EQ(PrintNonFiscalText(0, Record, 0, text.c_str()), -1);
    EXPECT_TRUE(line->written.empty());
}

// The three calls format numbers with printf-style patterns, so a comma locale could turn "1.50"
// into "1,50". That comma would then read as a field separator on the wire.
TEST_F(CommandsTest, NumbersKeepAPointUnderACommaLocale) {
    CommaLocale locale(KESTREL_LOCALES);
    // The test is skipped rather than failed when the machine has no comma locale, since without
    // one it would prove nothing.
    if (!locale.enter()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
    char probe[16];
    // This probe shows that the locale really changes printf; without it the checks below would
    // pass trivially under a point locale.
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    ASSERT_STREQ(probe, "1,50") << "the locale in force must really use a comma";
    int returned = 0;
    // These cases are run only through Run: their name, expected code and exchanges are not
    // compared here, only the data of the exchange they produce.
    const CallCase sale{"", CALL(RegisterSaleAndDisplay(0, cb, 0, 1, 100, 4, -5, 0)), 0, {}};
    const CallCase rates{
        "", CALL(SetDecimalsAndTaxRates(0, cb, 0, "1", 2, "1", 20, 0, 0, 0)), 0, {}};
    const CallCase cash{"", CALL(CashInOut(0, cb, 0, -10)), 0, {}};
    // `back()` takes the last exchange sent, which is the one made by this call.
    EXPECT_EQ(Run(sale, &returned).back().data, "100*4.000,-5.00");
    EXPECT_EQ(Run(rates, &returned).back().data, "1,2,1,20.00,0.00,0.00,0.00");
    EXPECT_EQ(Run(cash, &returned).back().data, "-10.00");
}

// `typed` is the UTF-8 text a person entered. `place` tells whether a comma is allowed: it is
// refused in a Middle field and kept in the Last one. `windows1251` holds the converted bytes, or
// nullopt when the field is refused.
struct TypedCase {
    const char* name;
    std::string typed;
    FieldPlace place;
    std::optional<std::string> windows1251;
    // The test checks with `find`. An empty part is found in any string, so the accepted cases
    // check only the returned bytes.
    std::string refusal;  // a part of it
};

class TypedFieldTest : public ::testing::TestWithParam<TypedCase> {};

// What a person typed reaches the printer as typed, or is refused naming the field and what in
// it cannot be sent.
TEST_P(TypedFieldTest, IsSentAsTypedOrRefusedWithTheReason) {
    // TypedField returns the converted field, or nullopt, and writes the reason for a refusal into
    // `refusal`; "Имя" is the field name the reason must quote.
    std::string refusal;
    EXPECT_EQ(TypedField(GetParam().typed, "Имя", GetParam().place, refusal),
              GetParam().windows1251);
    EXPECT_NE(refusal.find(GetParam().refusal), std::string::npos) << refusal;
}

// Ukrainian letters and '?' convert. A comma passes only in the last field. A character that has
// no place in Windows-1251 is named with its code point. Invalid UTF-8, such as a lone 0xFF or a
// sequence cut short, is named by its byte. Control bytes 0x03, 0x00 and 0x09 are refused even in
// the last field. ZeroInside is built by concatenation so that the embedded NUL stays in the
// string.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedFieldTest,
    ::testing::Values(
        TypedCase{"Cyrillic", "Іван ?", FieldPlace::Middle, Utf8ToWindows1251("Іван ?"), ""},
        TypedCase{"CommaInTheLastField", "Иванов, Иван", FieldPlace::Last,
                  Utf8ToWindows1251("Иванов, Иван"), ""},
        TypedCase{"CommaInTheMiddle", "7419,Вор", FieldPlace::Middle, std::nullopt,
                  "Поле «Имя» не может содержать запятую"},
        TypedCase{"Emoji", "Кот 😀", FieldPlace::Last, std::nullopt,
                  "Поле «Имя» содержит символ 😀 (U+1F600), которого нет в кодировке Windows-1251"},
        TypedCase{"Chinese", "中", FieldPlace::Last, std::nullopt, "中 (U+4E2D)"},
        TypedCase{"NotUtf8", "a\xFF", FieldPlace::Last, std::nullopt, "байт 0xFF"},
        TypedCase{"CutShort", "\xD0", FieldPlace::Last, std::nullopt, "байт 0xD0"},
        TypedCase{"FrameEndInside",
                  "74\x03"
                  "19",
                  FieldPlace::Middle, std::nullopt, "Поле «Имя» содержит управляющий символ 0x03"},
        TypedCase{"ZeroInside", std::string("Ив") + '\0' + "ан", FieldPlace::Last, std::nullopt,
                  "управляющий символ 0x00"},
        TypedCase{"Tab", "a\tb", FieldPlace::Last, std::nullopt, "управляющий символ 0x09"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
