// The service operations against the virtual printer: what goes on the wire, what is shown, and
// BusyCode on every path.

#include <gtest/gtest.h>

#include <functional>

#include "ControlChannel.h"
#include "DrawerAndCash.h"
#include "EmulatorFixture.h"
#include "MessageRecorder.h"
#include "Receipts.h"
#include "RecordingServiceHost.h"
#include "Reports.h"
#include "Results.h"

namespace {

// A request as the test expects it on the wire.
struct Sent {
    // Command number and data as the emulator's journal records them. The defaulted == compares
    // both, so a case fails on a wrong command or on a single changed character of data.
    int command;
    std::string data;
    bool operator==(const Sent&) const = default;
};

// Lets gtest print a Sent in a failed expectation as the command and quoted data, for example 106
// "20", instead of raw bytes.
void PrintTo(const Sent& sent, std::ostream* out) {
    *out << sent.command << " \"" << sent.data << "\"";
}

class ServiceTest : public EmulatorFixture {
  protected:
    // The results are bound before the journal is cleared. The clear drops anything already
    // journaled, so sent() holds only what the test body makes the printer do.
    void SetUp() override {
        EmulatorFixture::SetUp();
        BindMainWindowResults(&results);
        printer.clearJournal();
    }
    // Unbinds the results before the emulator is torn down, in the reverse order of SetUp, so
    // nothing is left pointing at this fixture's ResultState.
    void TearDown() override {
        BindMainWindowResults(nullptr);
        EmulatorFixture::TearDown();
    }

    // Turns the emulator's journal into Sent values in the order the requests arrived, keeping
    // only the command and the data.
    std::vector<Sent> sent() const {
        std::vector<Sent> requests;
        for (const emulator::JournalEntry& entry : printer.journal())
            requests.push_back({entry.command, entry.data});
        return requests;
    }

    // Every control line must be answered ok. Being an ASSERT inside a helper, a failure returns
    // only from control and marks the test failed, while the test body carries on.
    void control(const std::string& line) {
        ASSERT_EQ(emulator::RunControlCommand(printer, line), "ok") << line;
    }

    ResultState results;
    MessageRecorder recorder;
    // The host handed to each operation, sometimes in two argument places at once. Tests set its
    // passwords, cashier and busy code beforehand, then read busy and busyAtMessages afterwards.
    RecordingServiceHost around;
};

using Messages = std::vector<std::string>;

// ---- Reports ----

struct ReportCase {
    // item is the report picked, deleteArticles the state of the deletion box, sent the exact
    // requests expected, and uncheckDeletion the flag the result must carry.
    const char* name;
    int item;
    bool deleteArticles;
    std::vector<Sent> sent;
    bool uncheckDeletion;
};

class ReportTest : public ServiceTest, public ::testing::WithParamInterface<ReportCase> {};

// The reports password is the first field of every report request, and the programming password
// goes only with the deletion. busyAtMessages must hold the single value 5, and the busy code must
// be back to 0 once the report returns.
TEST_P(ReportTest, SendsTheSelectedReportWithTheReportsPassword) {
    around.reportsPasswordText = "1515";
    around.programmingPasswordText = "1414";
    const ReportResult result =
        RunSelectedReport(around, around, GetParam().item, GetParam().deleteArticles);
    EXPECT_EQ(sent(), GetParam().sent);
    EXPECT_EQ(result.uncheckDeletion, GetParam().uncheckDeletion);
    EXPECT_EQ(around.busyAtMessages.size(), 1u);
    EXPECT_EQ(around.busyAtMessages.front(), 5);
    EXPECT_EQ(around.busy, 0);
}

// Article reports go as command 111, with the letter S, P or G after the password, and send no
// deletion even with the box ticked. X and Z go as command 69 with 2 and 0, and they are the only
// ones that set uncheckDeletion. When deletion is asked, they are followed by 107 with DA and the
// programming password.
INSTANTIATE_TEST_SUITE_P(
    Items, ReportTest,
    ::testing::Values(
        ReportCase{"Sold", kSoldArticlesReport, false, {{111, "1515,S"}}, false},
        ReportCase{"Programmed", kProgrammedArticlesReport, false, {{111, "1515,P"}}, false},
        ReportCase{"Groups", kArticleGroupsReport, false, {{111, "1515,G"}}, false},
        ReportCase{
            "ArticleReportIgnoresTheDeletion", kSoldArticlesReport, true, {{111, "1515,S"}}, false},
        ReportCase{"X", kXReport, false, {{69, "1515,2"}}, true},
        ReportCase{"Z", kZReport, false, {{69, "1515,0"}}, true},
        ReportCase{"ZWithDeletion", kZReport, true, {{69, "1515,0"}, {107, "DA,1414"}}, true},
        ReportCase{"XWithDeletion", kXReport, true, {{69, "1515,2"}, {107, "DA,1414"}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The recorder keeps messages from both runs in order: the X report's success, then, with command
// 111 unanswered, the receive error and the report failure. The last of these is a warning.
TEST_F(ReportTest, SuccessAndFailureTexts) {
    (void)RunSelectedReport(around, around, kXReport, false);
    control("nak-command 111");
    (void)RunSelectedReport(around, around, kSoldArticlesReport, false);
    EXPECT_EQ(recorder.messages,
              (Messages{"Отчет - успешно", "Ошибка приема команды", "Ошибка отчета"}));
    EXPECT_EQ(recorder.kinds.back(), MessageKind::Warning);
}

// With a fiscal receipt open the printer refuses the Z report, yet the deletion is still sent
// after it. No passwords are set here, so both requests carry 7419. Only the second message is
// pinned: the report routine's failure text.
TEST_F(ReportTest, TheDeletionFollowsAFailedReportAndOnlyTheRoutineSpeaksOfItsFailure) {
    control("receipt fiscal");  // no Z report with a receipt open
    const ReportResult result = RunSelectedReport(around, around, kZReport, true);
    EXPECT_EQ(result.outcome, Outcome::PrinterError);
    EXPECT_TRUE(result.uncheckDeletion);
    EXPECT_EQ(sent(), (std::vector<Sent>{{69, "7419,0"}, {107, "DA,7419"}}));
    EXPECT_EQ(recorder.messages.at(1), "Ошибка отчета");
    EXPECT_EQ(around.busy, 0);
}

// A script is told the deletion failed, though the window says only what the result routine says.
TEST_F(ReportTest, AFailedDeletionFailsTheOperation) {
    around.programmingPasswordText = "0000";
    const ReportResult result = RunSelectedReport(around, around, kXReport, true);
    EXPECT_EQ(result.outcome, Outcome::PrinterError);
    EXPECT_EQ(recorder.messages, (Messages{"Отчет - успешно", "Команда не разрешена"}));
}

// The clock page's Z report sends 69 with 7419 and gives Done, then gives NoAnswer once 69 is left
// unanswered. Across both runs the busy code of 7 set beforehand is never changed.
TEST_F(ReportTest, TheClockPageZReportLeavesBusyCodeAlone) {
    around.busy = 7;
    EXPECT_EQ(RunClockPageZReport(around, around), Outcome::Done);
    EXPECT_EQ(sent(), (std::vector<Sent>{{69, "7419,0"}}));
    control("nak-command 69");
    EXPECT_EQ(RunClockPageZReport(around, around), Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages,
              (Messages{"Z-отчет - успешно", "Ошибка приема команды", "Ошибка отчета"}));
    EXPECT_EQ(around.busy, 7);
}

// Items 0 to 4 are walked, and only the Z report item may show the box.
TEST(DeletionBox, IsShownWithTheZReportOnly) {
    for (int item = 0; item <= 4; ++item) EXPECT_EQ(DeletionBoxShown(item), item == kZReport);
}

// ---- Periodic reports ----

struct PeriodicCase {
    // first and last are the two fields' text exactly as typed, so blanks and bad input reach the
    // routine's own checks.
    const char* name;
    PeriodicRange range;
    PeriodicDetail detail;
    std::string first;
    std::string last;
    std::vector<Sent> sent;
    Messages messages;
};

class PeriodicTest : public ServiceTest, public ::testing::WithParamInterface<PeriodicCase> {};

// Busy is set to 9 beforehand and must survive, whatever the case sends or refuses.
TEST_P(PeriodicTest, SendsTheRangeAsThePrinterTakesIt) {
    around.busy = 9;
    RunPeriodicReport(around, around, GetParam().range, GetParam().detail, GetParam().first,
                      GetParam().last);
    EXPECT_EQ(sent(), GetParam().sent);
    EXPECT_EQ(recorder.messages, GetParam().messages);
    EXPECT_EQ(around.busy, 9) << "the periodic report leaves BusyCode alone";
}

const char* const kShortDone = "Сокращенный отчет выполнен!";
const char* const kFullDone = "Полный отчет выполнен!";

// Numbers are trimmed and zero-padded to four digits, so " 3" and "40 " become 0003 and 0040.
// Dates lose their dots, so 01.02.14 becomes 010214. Short by number goes as 95, full by number as
// 73, short by date as 79 and full by date as 94, each after 7419. Any failed check sends nothing:
// numbers must be whole and within 0 to 9999, both dates must be picked, and no range gives only
// Ошибка!.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodicTest,
    ::testing::Values(PeriodicCase{"ShortByNumber",
                                   PeriodicRange::ByNumber,
                                   PeriodicDetail::Short,
                                   "1",
                                   "12",
                                   {{95, "7419,0001,0012"}},
                                   {kShortDone}},
                      PeriodicCase{"FullByNumberWithBlanks",
                                   PeriodicRange::ByNumber,
                                   PeriodicDetail::Full,
                                   " 3",
                                   "40 ",
                                   {{73, "7419,0003,0040"}},
                                   {kFullDone}},
                      PeriodicCase{"ShortByDate",
                                   PeriodicRange::ByDate,
                                   PeriodicDetail::Short,
                                   "01.02.14",
                                   "28.02.14",
                                   {{79, "7419,010214,280214"}},
                                   {kShortDone}},
                      PeriodicCase{"FullByDate",
                                   PeriodicRange::ByDate,
                                   PeriodicDetail::Full,
                                   "01.02.14",
                                   "05.03.14",
                                   {{94, "7419,010214,050314"}},
                                   {kFullDone}},
                      PeriodicCase{"NumberNotWhole",
                                   PeriodicRange::ByNumber,
                                   PeriodicDetail::Short,
                                   "1x",
                                   "12",
                                   {},
                                   {"\"1x\" не является целым числом"}},
                      PeriodicCase{"NumberNegative",
                                   PeriodicRange::ByNumber,
                                   PeriodicDetail::Short,
                                   "-1",
                                   "12",
                                   {},
                                   {"Номер записи «-1» вне пределов 0 - 9999"}},
                      PeriodicCase{"LastNumberOfFiveDigits",
                                   PeriodicRange::ByNumber,
                                   PeriodicDetail::Full,
                                   "0",
                                   "10000",
                                   {},
                                   {"Номер записи «10000» вне пределов 0 - 9999"}},
                      PeriodicCase{"LastNumberEmpty",
                                   PeriodicRange::ByNumber,
                                   PeriodicDetail::Full,
                                   "1",
                                   "",
                                   {},
                                   {"\"\" не является целым числом"}},
                      PeriodicCase{"DateNotPicked",
                                   PeriodicRange::ByDate,
                                   PeriodicDetail::Short,
                                   "01.02.14",
                                   "",
                                   {},
                                   {"Выберите в календаре дату начала и дату конца периода\n"
                                    "   (по дате отчет не выполнен)"}},
                      PeriodicCase{"NoRangeSelected",
                                   PeriodicRange::None,
                                   PeriodicDetail::Short,
                                   "1",
                                   "1",
                                   {},
                                   {"Ошибка!"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With 95 unanswered the outcome is NoAnswer, and the periodic failure text differs from the one
// the selected-report routine uses.
TEST_F(PeriodicTest, APrinterErrorGivesTheFailureText) {
    control("nak-command 95");
    EXPECT_EQ(RunPeriodicReport(around, around, PeriodicRange::ByNumber, PeriodicDetail::Short, "1", "2"),
              Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages, (Messages{"Ошибка приема команды", "Ошибка выполнения отчета"}));
}

// No range gives no controls at all, and each range shows its own fields and hides the other's.
TEST(PeriodicControls, FollowTheSelectedRange) {
    EXPECT_FALSE(PeriodicControlsFor(PeriodicRange::None));
    const auto byNumber = PeriodicControlsFor(PeriodicRange::ByNumber);
    ASSERT_TRUE(byNumber);
    EXPECT_TRUE(byNumber->numbersShown);
    EXPECT_FALSE(byNumber->datesShown);
    const auto byDate = PeriodicControlsFor(PeriodicRange::ByDate);
    ASSERT_TRUE(byDate);
    EXPECT_FALSE(byDate->numbersShown);
    EXPECT_TRUE(byDate->datesShown);
}

// ---- Drawer, cash, deletion ----

const char* const kBadPulse = "Некорректная длина импульса \n   исправьте!!!";

// pulse is the typed text, and message is the one message expected.
struct DrawerCase {
    const char* name;
    std::string pulse;
    std::vector<Sent> sent;
    const char* message;
};

class DrawerTest : public ServiceTest, public ::testing::WithParamInterface<DrawerCase> {};

// A checked pulse goes out as typed. The single message is shown with busy code 3, and busy is
// back to 0 afterwards.
TEST_P(DrawerTest, OpensWithAPulseFrom5To150) {
    OpenCashDrawer(around, GetParam().pulse);
    EXPECT_EQ(sent(), GetParam().sent);
    EXPECT_EQ(recorder.messages, Messages{GetParam().message});
    EXPECT_EQ(around.busyAtMessages, std::vector<int>{3});
    EXPECT_EQ(around.busy, 0);
}

// Both ends, 5 and 150, are taken. 4, 151, an empty field, and 2O with a letter O all give the
// same warning and send nothing.
INSTANTIATE_TEST_SUITE_P(
    Pulses, DrawerTest,
    ::testing::Values(DrawerCase{"Default", "20", {{106, "20"}}, "Открыть ящик - успешно"},
                      DrawerCase{"Shortest", "5", {{106, "5"}}, "Открыть ящик - успешно"},
                      DrawerCase{"Longest", "150", {{106, "150"}}, "Открыть ящик - успешно"},
                      DrawerCase{"TooShort", "4", {}, kBadPulse},
                      DrawerCase{"TooLong", "151", {}, kBadPulse},
                      DrawerCase{"Empty", "", {}, kBadPulse},
                      DrawerCase{"NotANumber", "2O", {}, kBadPulse}),
    [](const auto& info) { return std::string(info.param.name); });

// With 106 unanswered, the printer's receive error comes before the drawer's failure text, and
// busy is still reset to 0.
TEST_F(DrawerTest, APrinterThatDoesNotAnswerGivesTheFailureText) {
    control("nak-command 106");
    EXPECT_EQ(OpenCashDrawer(around, "20"), Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages, (Messages{"Ошибка приема команды", "Ошибка открытия ящика"}));
    EXPECT_EQ(around.busy, 0);
}

// The two amount warnings differ only by the space before the line break, so each case must use
// the right one.
const char* const kAmountNotANumber = "Некорректная сумма для вноса/выноса \n   исправьте!!!";
const char* const kAmountNotPositive = "Некорректная сумма для вноса/выноса\n   исправьте!!!";

struct CashCase {
    const char* name;
    CashDirection direction;
    std::string amount;
    std::vector<Sent> sent;
    const char* message;
};

class CashTest : public ServiceTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(CashTest, SendsTheSignedAmountWithAPoint) {
    // Cash in the drawer first, so that a cash-out is allowed.
    ASSERT_EQ(Exchange(70, "100.00").Flags & rfNotAllowed, 0u);
    // Clears the setup cash-in of 100.00, so it is not counted among the case's requests.
    printer.clearJournal();
    MoveServiceCash(around, GetParam().direction, GetParam().amount);
    EXPECT_EQ(sent(), GetParam().sent);
    EXPECT_EQ(recorder.messages, Messages{GetParam().message});
    EXPECT_EQ(around.busyAtMessages, std::vector<int>{3});
    EXPECT_EQ(around.busy, 0);
}

const char* const kCashDone = "Служебный внос/вынос - успешно";

// An amount goes out with a point and exactly two decimals, and a cash-out gets a minus: 12,5 out
// becomes -12.50 and 7 in becomes 7.00. A direction of None is sent as cash-in. Zero and negatives
// fail the positive check, while text, empty and exponent forms are not numbers. Extra zeros are
// dropped, so 1.500 sends 1.50, but a third non-zero decimal is refused. 9007199254740993 is 2 to
// the 53rd plus one, the first whole number a double cannot hold exactly, so it and longer amounts
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CashTest,
    ::testing::Values(
        CashCase{"OutWithPoint", CashDirection::Out, "12.5", {{70, "-12.50"}}, kCashDone},
        CashCase{"OutWithComma", CashDirection::Out, "12,5", {{70, "-12.50"}}, kCashDone},
        CashCase{"In", CashDirection::In, "7", {{70, "7.00"}}, kCashDone},
        CashCase{"TypedTextIsCashIn", CashDirection::None, "3,25", {{70, "3.25"}}, kCashDone},
        CashCase{"Zero", CashDirection::In, "0", {}, kAmountNotPositive},
        CashCase{"Negative", CashDirection::Out, "-5", {}, kAmountNotPositive},
        CashCase{"Text", CashDirection::In, "сто", {}, kAmountNotANumber},
        CashCase{"Empty", CashDirection::In, "", {}, kAmountNotANumber},
        CashCase{"Exponent", CashDirection::In, "1e2", {}, kAmountNotANumber},
        CashCase{"ZerosAfterTwoDecimals", CashDirection::In, "1.500", {{70, "1.50"}}, kCashDone},
        CashCase{"ThreeDecimals",
                 CashDirection::In,
                 "0.001",
                 {},
                 "Сумма «0.001» не может быть передана как есть: больше двух знаков после "
                 "запятой"},
        CashCase{"MoreDigitsThanADoubleHolds",
                 CashDirection::Out,
                 "99999999999999999999999",
                 {},
                 "Сумма «99999999999999999999999» не может быть передана как есть: в ней больше "
                 "цифр, чем передаётся точно"},
        CashCase{"OneAboveTheLastExactWholeNumber",
                 CashDirection::In,
                 "9007199254740993",
                 {},
                 "Сумма «9007199254740993» не может быть передана как есть: в ней больше цифр, "
                 "чем передаётся точно"}),
    [](const auto& info) { return std::string(info.param.name); });

// No cash is put in first here, so the printer refuses the cash-out. The failure text is then the
// bare word with its trailing space and nothing after it.
TEST_F(CashTest, ARefusedCashOutGivesTheBareFailureText) {
    EXPECT_EQ(MoveServiceCash(around, CashDirection::Out, "1000000"), Outcome::PrinterError);
    EXPECT_EQ(recorder.messages, (Messages{"Команда не разрешена", "Ошибка "}));
}

// The typed password goes after DA as it stands, each time as command 107: 7419 is taken and 0000
// refused. Busy, set to 4, stays through both runs.
TEST_F(ServiceTest, DeletingArticlesSendsTheTypedPasswordAndLeavesBusyCode) {
    around.busy = 4;
    EXPECT_EQ(DeleteUnsoldArticles(around, "7419"), Outcome::Done);
    EXPECT_EQ(DeleteUnsoldArticles(around, "0000"), Outcome::PrinterError);
    EXPECT_EQ(sent(), (std::vector<Sent>{{107, "DA,7419"}, {107, "DA,0000"}}));
    EXPECT_EQ(recorder.messages,
              (Messages{"Удаление артикулов - успешно", "Команда не разрешена", "Ошибка "}));
    EXPECT_EQ(around.busy, 4) << "the running test's code stays";
}

// An operation run between a long test's commands (the test lets events through there) gives the
// test its BusyCode back when it ends, on success and on failure, so the test's page still shows
// it running and its "Стоп" acts.
struct BetweenCommandsCase {
    // run performs one operation on the host, and refused names the command left unanswered in the
    // second pass.
    const char* name;
    std::function<void(RecordingServiceHost&)> run;
    const char* refused;  // a command the printer refuses, or nullptr
};

class BetweenCommandsTest : public ServiceTest,
                            public ::testing::WithParamInterface<BetweenCommandsCase> {};

// Each case runs twice: first with nak off (the nullptr pass), then with its command refused. Busy
// is set to 1 before each pass and must be 1 again afterwards, and some busy value must have been
// recorded with a message.
TEST_P(BetweenCommandsTest, RestoresTheBusyCodeItFound) {
    const BetweenCommandsCase& c = GetParam();
    for (const char* refused : {static_cast<const char*>(nullptr), c.refused}) {
        control(refused ? std::string("nak-command ") + refused : "nak-command off");
        around.busy = 1;  // the endurance test runs
        c.run(around);
        EXPECT_EQ(around.busy, 1) << (refused ? "refused" : "done");
        EXPECT_FALSE(around.busyAtMessages.empty());
    }
}

// Each refused command is the first request its operation sends: 69 for the X report, 106 for the
// drawer, 70 for cash-in and 107 for deletion. For the zero receipt it is 48, and for the void it
// is 74, its status request.
INSTANTIATE_TEST_SUITE_P(
    Operations, BetweenCommandsTest,
    ::testing::Values(
        BetweenCommandsCase{"XReport", [](RecordingServiceHost& s) { RunSelectedReport(s, s, kXReport, false); },
                            "69"},
        BetweenCommandsCase{"Drawer", [](RecordingServiceHost& s) { OpenCashDrawer(s, "20"); },
                            "106"},
        BetweenCommandsCase{"CashIn",
                            [](RecordingServiceHost& s) {
                                MoveServiceCash(s, CashDirection::In, "5");
                            },
                            "70"},
        BetweenCommandsCase{"DeleteArticles",
                            [](RecordingServiceHost& s) { DeleteUnsoldArticles(s, "7419"); },
                            "107"},
        BetweenCommandsCase{"ZeroReceipt", [](RecordingServiceHost& s) { PrintZeroReceipt(s, s); },
                            "48"},
        BetweenCommandsCase{"Void", [](RecordingServiceHost& s) { VoidOpenReceipt(s); }, "74"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Zero receipt ----

TEST_F(ServiceTest, AZeroReceiptOpensPaysNothingAndCloses) {
    around.cashier = 3;
    around.cashierPasswordText = "7419";
    around.busy = 6;
    EXPECT_EQ(PrintZeroReceipt(around, around), Outcome::Done);
    EXPECT_EQ(sent(),
              (std::vector<Sent>{
                  {48, "00003,7419,00001,I"}, {51, "11"}, {53, "\tP0.00"}, {33, ""}, {56, ""}}));
    EXPECT_EQ(recorder.messages, Messages{"Фискальный чек - успешно"});
    EXPECT_EQ(around.busy, 6) << "success leaves BusyCode alone";
}

// failingCommand is left unanswered, and requests counts everything sent up to and including it.
struct ZeroStepCase {
    const char* name;
    int failingCommand;
    std::size_t requests;
    const char* message;
};

class ZeroReceiptFailureTest : public ServiceTest,
                               public ::testing::WithParamInterface<ZeroStepCase> {};

// The routine stops at the first unanswered step. With 56 refused the count is 5, because 33 still
// goes before it. Busy 6 stays on failure as well.
TEST_P(ZeroReceiptFailureTest, StopsAtTheFirstFailingStepWithItsMessage) {
    around.busy = 6;
    control("nak-command " + std::to_string(GetParam().failingCommand));
    EXPECT_EQ(PrintZeroReceipt(around, around), Outcome::NoAnswer);
    EXPECT_EQ(sent().size(), GetParam().requests);
    EXPECT_EQ(recorder.messages, (Messages{"Ошибка приема команды", GetParam().message}));
    EXPECT_EQ(around.busy, 6) << "the running test's code stays";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ZeroReceiptFailureTest,
    ::testing::Values(ZeroStepCase{"Open", 48, 1, "Ошибка открытия фискального чека"},
                      ZeroStepCase{"Subtotal", 51, 2, "Ошибка подсуммы"},
                      ZeroStepCase{"Payment", 53, 3, "Ошибка оплаты"},
                      ZeroStepCase{"Close", 56, 5, "Ошибка закрытия фискального чека"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Voiding ----

struct VoidCase {
    const char* name;
    std::string receipt;  // the "receipt" control command's word
    bool paid;            // the fiscal receipt fully paid: the printer refuses to cancel it
    std::vector<Sent> sent;
    Messages messages;
    Outcome outcome;
};

class VoidTest : public ServiceTest, public ::testing::WithParamInterface<VoidCase> {};

// The paid flags are set directly in the emulator's receipt state, after the control command has
// opened the receipt. In every case the last message is shown with busy code 5, and busy is 0
// afterwards.
TEST_P(VoidTest, ClosesOrCancelsWhatIsOpen) {
    control("receipt " + GetParam().receipt);
    if (GetParam().paid)
        printer.withPrinter([](emulator::VirtualPrinter& p) {
            p.state().receipt.paymentStarted = true;
            p.state().receipt.paymentDone = true;
        });
    EXPECT_EQ(VoidOpenReceipt(around), GetParam().outcome);
    EXPECT_EQ(sent(), GetParam().sent);
    EXPECT_EQ(recorder.messages, GetParam().messages);
    EXPECT_EQ(around.busyAtMessages.back(), 5);
    EXPECT_EQ(around.busy, 0);
}

// The status request 74 with X always comes first. A non-fiscal receipt is closed with 39 and a
// fiscal one cancelled with 57. A paid fiscal receipt, whose cancel the printer refuses, is then
// finished with 33 and 56; the refusal is shown before the success text, and the outcome is still
// Done.
INSTANTIATE_TEST_SUITE_P(Receipts, VoidTest,
                         ::testing::Values(VoidCase{"NothingOpen",
                                                    "none",
                                                    false,
                                                    {{74, "X"}},
                                                    {"Нет открытых чеков"},
                                                    Outcome::Done},
                                           VoidCase{"NonFiscalIsClosed",
                                                    "non-fiscal",
                                                    false,
                                                    {{74, "X"}, {39, ""}},
                                                    {"Анулирование - успешно"},
                                                    Outcome::Done},
                                           VoidCase{"FiscalIsCancelled",
                                                    "fiscal",
                                                    false,
                                                    {{74, "X"}, {57, ""}},
                                                    {"Анулирование - успешно"},
                                                    Outcome::Done},
                                           VoidCase{
                                               "PaidFiscalIsClosedInstead",
                                               "fiscal",
                                               true,
                                               {{74, "X"}, {57, ""}, {33, ""}, {56, ""}},
                                               {"Команда не разрешена", "Анулирование - успешно"},
                                               Outcome::Done}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unanswered cancel ends the void: no 33 or 56 is tried after it, and the outcome is NoAnswer.
TEST_F(VoidTest, ACancelThatFailsWithoutAnAnswerIsNotFollowedByAClose) {
    control("receipt fiscal");
    control("nak-command 57");
    EXPECT_EQ(VoidOpenReceipt(around), Outcome::NoAnswer);
    EXPECT_EQ(sent(), (std::vector<Sent>{{74, "X"}, {57, ""}}));
    EXPECT_EQ(recorder.messages, (Messages{"Ошибка приема команды", "Ошибка анулирования"}));
}

// A status answer that carries a syntax error still counts as an answer. With the receipt flags
// clear, the printer's text is followed by Нет открытых чеков and the outcome is Done.
TEST_F(VoidTest, AFailedStatusRequestDoesNotCount) {
    control("status set 0 1");  // syntax error on every answer, receipt flags clear
    EXPECT_EQ(VoidOpenReceipt(around), Outcome::Done);
    EXPECT_EQ(recorder.messages, (Messages{"Синтаксическая ошибка", "Нет открытых чеков"}));
}

// Without the status request's answer what is open is unknown: "Нет открытых чеков" is said, as
// the window says it, but it is no success.
TEST_F(VoidTest, AStatusRequestWithoutAnAnswerLeavesItUnknown) {
    // The receive error comes first and the outcome is NoAnswer, even though the text that follows
    // is the nothing-open one.
    control("nak-command 74");
    EXPECT_EQ(VoidOpenReceipt(around), Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages, (Messages{"Ошибка приема команды", "Нет открытых чеков"}));
}

// With the port closed and the link reset, nothing reaches the journal. Two messages still come
// out, the last being the nothing-open text, and the outcome is Refused.
TEST_F(VoidTest, AStatusRequestRefusedUnsentIsNoSuccess) {
    ClosePort();
    Link() = LinkState{};  // never opened: every call is refused unsent
    EXPECT_EQ(VoidOpenReceipt(around), Outcome::Refused);
    EXPECT_TRUE(sent().empty());
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages.back(), "Нет открытых чеков");
}

}  // namespace
