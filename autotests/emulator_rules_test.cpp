// What the virtual printer refuses, in which state: a table of (state, command, data) to the
// refusal bits of its answer.

#include <gtest/gtest.h>

#include <functional>

#include "VirtualPrinter.h"
#include "Windows1251.h"

namespace {

using emulator::ReceiptKind;
using emulator::VirtualPrinter;

// Runs one command against a fresh VirtualPrinter for each case and sorts its answer into a single
// Verdict. Each RuleCase has a prepare function that puts the printer into a state by sending
// earlier commands, followed by the command number and its data written in UTF-8. Execute and the
// test convert that data to Windows-1251 before the printer sees it. VerdictOf reads the answer's
// refusal bits in a fixed order, so the case tables only name outcomes. Two more tests follow a
// printer through a refund and a whole receipt, checking its status bytes, its answers, its tape
// and its drawer.
enum Verdict { Accepted, Syntax, NotAllowed, Invalid, Overflow };

// The name becomes the test name's suffix, so it must be unique within its suite and use only
// letters, digits and underscores.
struct RuleCase {
    const char* name;
    // Runs on the new printer before the command; Nothing leaves the printer as it was
    // constructed.
    std::function<void(VirtualPrinter&)> prepare;
    int command;
    std::string data;  // UTF-8, sent in Windows-1251
    Verdict verdict;
};

// The first bit that matches wins: an answer with 0x01 in s0 and 0x02 in s1 reads as Syntax, not
// NotAllowed, and an answer with none of the four bits reads as Accepted.
Verdict VerdictOf(const emulator::CommandResult& result) {
    if (result.s0 & 0x01) return Syntax;
    if (result.s0 & 0x02) return Invalid;
    if (result.s1 & 0x02) return NotAllowed;
    if (result.s1 & 0x01) return Overflow;
    return Accepted;
}

void Nothing(VirtualPrinter&) {}

// The answer is dropped, so a failed step in a prepare helper only shows up later as a wrong
// verdict.
void Execute(VirtualPrinter& p, int command, const std::string& utf8) {
    p.execute(static_cast<std::uint8_t>(command), Utf8ToWindows1251(utf8));
}

// This is the same opening that the OpenFiscal case expects to be accepted.
void FiscalOpen(VirtualPrinter& p) {
    Execute(p, 48, "00001,7419,00001,I");
}
// A sale and then a payment of 10.00; CloseAfterPayment and CancelAfterPayment start from this
// state.
void SoldAndPaid(VirtualPrinter& p) {
    FiscalOpen(p);
    Execute(p, 52, "1*1.000");
    Execute(p, 53, "\tP10.00");
}
void NonFiscalOpen(VirtualPrinter& p) {
    Execute(p, 38, "");
}
// Closing the paid receipt leaves article 1 sold, which the reprogram and delete cases depend on.
void ArticleSold(VirtualPrinter& p) {
    SoldAndPaid(p);
    Execute(p, 56, "");
}

class RulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RulesTest, AnswerCarriesTheRightRefusal) {
    // A new printer for each case, so no case sees the state another one left behind.
    VirtualPrinter printer(emulator::Durations::Fast());
    GetParam().prepare(printer);
    const auto result = printer.execute(static_cast<std::uint8_t>(GetParam().command),
                                        Utf8ToWindows1251(GetParam().data));
    EXPECT_EQ(VerdictOf(result), GetParam().verdict);
    // Every syntax refusal must also set 0x20 in s0.
    if (GetParam().verdict == Syntax) {
        EXPECT_TRUE(result.s0 & 0x20) << "general error bit";
    }
}

// OpenFiscalTwice and OpenRefundOverNonFiscal check that opening a receipt is refused while
// another one is open, whether fiscal or non-fiscal.
INSTANTIATE_TEST_SUITE_P(
    Receipts, RulesTest,
    ::testing::Values(
        RuleCase{"OpenFiscal", Nothing, 48, "00001,7419,00001,I", Accepted},
        RuleCase{"OpenFiscalWrongPassword", Nothing, 48, "00001,1111,00001,I", NotAllowed},
        RuleCase{"OpenFiscalOperatorZero", Nothing, 48, "00000,7419,00001,I", NotAllowed},
        RuleCase{"OpenFiscalMissingField", Nothing, 48, "00001,7419", Syntax},
        RuleCase{"OpenFiscalTwice", FiscalOpen, 48, "00001,7419,00001,I", NotAllowed},
        RuleCase{"OpenRefundOverNonFiscal", NonFiscalOpen, 85, "00001,7419,00001,I", NotAllowed},
        RuleCase{"SaleWithoutReceipt", Nothing, 52, "1*1.000", NotAllowed},
        RuleCase{"SaleOfUnknownArticle", FiscalOpen, 52, "999*1.000", NotAllowed},
        RuleCase{"SaleNumberThatDoesNotParse", FiscalOpen, 52, "1*1,x", Syntax},
        RuleCase{"SaleWithDiscount", FiscalOpen, 52, "1*4.000,-5.00", Accepted},
        RuleCase{"SaleOverflow", FiscalOpen, 52, "1*99999999.000", Overflow},
        RuleCase{"SubtotalWithoutReceipt", Nothing, 51, "11;-1.00", NotAllowed},
        RuleCase{"SubtotalMalformed", FiscalOpen, 51, "1", Syntax},
        RuleCase{"TotalWithoutTab", FiscalOpen, 53, "P10.00", Syntax},
        RuleCase{"TotalUnknownLetter", FiscalOpen, 53, "\tX10.00", Syntax},
        RuleCase{"CloseBeforePayment", FiscalOpen, 56, "", NotAllowed},
        RuleCase{"CloseAfterPayment", SoldAndPaid, 56, "", Accepted},
        RuleCase{"CancelAfterPayment", SoldAndPaid, 57, "", NotAllowed},
        RuleCase{"CancelOpenReceipt", FiscalOpen, 57, "", Accepted},
        RuleCase{"NonFiscalTextWithoutReceipt", Nothing, 42, "text", NotAllowed},
        RuleCase{"CloseNonFiscalWithoutReceipt", Nothing, 39, "", NotAllowed},
        RuleCase{"CashOutMoreThanTheDrawer", Nothing, 70, "-10.00", NotAllowed},
        RuleCase{"CashInWithReceiptOpen", FiscalOpen, 70, "10.00", NotAllowed},
        RuleCase{"DrawerPulseNotANumber", Nothing, 106, "x", Syntax}),
    [](const auto& info) { return std::string(info.param.name); });

// The parsers are exact: TaxRatesPadded's four-character 1100 is accepted where TaxRatesBadMask's
// 11 is not, and the network data is refused as soon as its hex is in lower case; command 64 is
// the one case that yields Invalid.
INSTANTIATE_TEST_SUITE_P(
    Settings, RulesTest,
    ::testing::Values(
        RuleCase{"ZReport", Nothing, 69, "7419,0", Accepted},
        RuleCase{"ZReportWithReceiptOpen", FiscalOpen, 69, "7419,0", NotAllowed},
        RuleCase{"ZReportWrongPassword", Nothing, 69, "1,0", NotAllowed},
        RuleCase{"ReportUnknownType", Nothing, 69, "7419,5", Syntax},
        RuleCase{"ArticlesReportUnknownType", Nothing, 111, "7419,X", Syntax},
        RuleCase{"PeriodicByNumber", Nothing, 95, "7419,0001,0002", Accepted},
        RuleCase{"PeriodicByDate", Nothing, 94, "7419,010126,311226", Accepted},
        RuleCase{"PeriodicMalformed", Nothing, 73, "7419,1,2", Syntax},
        RuleCase{"SetClock", Nothing, 61, "28-02-14 13:05", Accepted},
        RuleCase{"SetClockBadDate", Nothing, 61, "31-02-14 13:05", Syntax},
        RuleCase{"SetClockBadTime", Nothing, 61, "28-02-14 25:05", Syntax},
        RuleCase{"HeaderLine3", Nothing, 43, "3тел. 044 000-00-00", Accepted},
        RuleCase{"HeaderUnknownSelector", Nothing, 43, "9x", Syntax},
        RuleCase{"TaxRates", Nothing, 83, "7419,2,1111,20.00,0.00,0.00,0.00", Accepted},
        RuleCase{"TaxRatesPadded", Nothing, 83, "7419,2,1100,20.00,7.00,0.00,0.00", Accepted},
        RuleCase{"TaxRatesBadMask", Nothing, 83, "7419,2,11,20.00,0.00,0.00,0.00", Syntax},
        RuleCase{"TaxRatesWrongPassword", Nothing, 83, "1,2,1111,20.00,0.00,0.00,0.00", NotAllowed},
        RuleCase{"NetworkWrite", Nothing, 36,
                 "1,C0A80164,FFFFFF00,C0A80101,0A000001,5000,A005,100E", Accepted},
        RuleCase{"NetworkWriteSmallHex", Nothing, 36,
                 "1,c0a80164,FFFFFF00,C0A80101,0A000001,5000,A005,100E", Syntax},
        RuleCase{"ModemReportBadFlag", Nothing, 108, "2", Syntax},
        RuleCase{"UnknownCommand", Nothing, 64, "", Invalid}),
    [](const auto& info) { return std::string(info.param.name); });

// Once ArticleSold has sold article 1, reprogramming or deleting it is refused, while DA in the
// same state is accepted.
INSTANTIATE_TEST_SUITE_P(
    OperatorsAndArticles, RulesTest,
    ::testing::Values(
        RuleCase{"ProgramArticle", Nothing, 107, "PА100,1,1.25,7419,Кулебяка", Accepted},
        RuleCase{"ProgramArticleWrongPassword", Nothing, 107, "PА100,1,1.25,1,Кулебяка",
                 NotAllowed},
        RuleCase{"ProgramArticleBadTaxGroup", Nothing, 107, "PЕ100,1,1.25,7419,x", Syntax},
        RuleCase{"ReprogramSoldArticle", ArticleSold, 107, "PА1,1,1.25,7419,x", NotAllowed},
        RuleCase{"DeleteAllUnsold", ArticleSold, 107, "DA,7419", Accepted},
        RuleCase{"DeleteSoldArticle", ArticleSold, 107, "D1,7419", NotAllowed},
        RuleCase{"SetPassword", Nothing, 101, "2,7419,1111", Accepted},
        RuleCase{"SetPasswordWrongOld", Nothing, 101, "2,1111,2222", NotAllowed},
        RuleCase{"SetPasswordOperator16", Nothing, 101, "16,7419,1111", Syntax},
        RuleCase{"ResetPasswordWithAdmin", Nothing, 119, "3,0000", Accepted},
        RuleCase{"ResetPasswordWrongAdmin", Nothing, 119, "3,7419", NotAllowed},
        RuleCase{"SetName", Nothing, 102, "4,7419,Іван", Accepted},
        RuleCase{"OperatorInfoOutOfRange", Nothing, 112, "0", Syntax}),
    [](const auto& info) { return std::string(info.param.name); });

// The data strings here are plain ASCII, so they are passed to execute without conversion.
TEST(VirtualPrinterTest, StatusFollowsTheState) {
    VirtualPrinter printer(emulator::Durations::Fast());
    EXPECT_EQ(printer.status({}), (emulator::StatusBytes{0x80, 0x80, 0x80, 0x8D, 0x80, 0xBA}));
    printer.ramReset();
    // The paper flag is set on the state directly, not by a command, and shows up in byte 2.
    printer.state().paperNearEnd = true;
    printer.execute(85, "00001,7419,00001,I");
    const auto refund = printer.status({});
    EXPECT_EQ(refund[0], 0x84);                // clock not set
    EXPECT_EQ(refund[1], 0x84 | 0x08);         // RAM reset, refund receipt
    EXPECT_EQ(refund[2], 0x80 | 0x02 | 0x08);  // paper near end, receipt open
    // After command 57 and a clock setting, bytes 0 and 1 are back to 0x80, so the clock,
    // RAM-reset and refund flags are all cleared by these two commands.
    printer.execute(57, "");
    printer.execute(61, "12-12-26 10:00");
    EXPECT_EQ(printer.status({})[0], 0x80);
    EXPECT_EQ(printer.status({})[1], 0x80);
}

TEST(VirtualPrinterTest, ReceiptIsPrintedWithItsHeaderAndTotals) {
    VirtualPrinter printer(emulator::Durations::Fast());
    Execute(printer, 43, "0У К Р А Ї Н А");
    Execute(printer, 107, "PА100,1,1.25,7419,Кулебяка");
    Execute(printer, 48, "00001,7419,00001,I");
    Execute(printer, 52, "100*4.000,-5.00");
    Execute(printer, 51, "11;-1.00");
    const auto payment = printer.execute(53, "\tP10.00");
    // 4 × 1.25 = 5.00, and 5% off gives the tape's 4.75; the subtotal takes off 1.00, leaving 3.75
    // due, so paying 10.00 returns R6.25 and the drawer holds 3.75.
    EXPECT_EQ(payment.data, "R6.25");
    EXPECT_EQ(printer.execute(56, "").data, "1");
    const auto& tape = printer.state().tape;
    // Guards the tape[0] read below.
    ASSERT_GE(tape.size(), 5u);
    EXPECT_EQ(tape[0], "У К Р А Ї Н А");
    EXPECT_NE(std::find(tape.begin(), tape.end(), "Кулебяка  4.00 x 1.25 = 4.75"), tape.end());
    EXPECT_EQ(printer.state().drawerCash, 3.75);
}

}  // namespace
