// Connecting, the general information page, the status bytes and the incorrect-state dialog's
// query as engines, against the virtual printer on a pseudo-terminal: what goes on the wire,
// what the views are given, which messages show and how each ends.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "Connecting.h"
#include "ControlChannel.h"
#include "EmulatorFixture.h"
#include "JudgedCall.h"
#include "MessageRecorder.h"
#include "PortWrapper.h"
#include "PrinterInfo.h"
#include "PrinterStateCheck.h"
#include "QuickSilencePort.h"
#include "Results.h"
#include "SeamMessages.h"
#include "StatusBytes.h"
#include "Windows1251.h"

namespace {

using Texts = std::vector<std::string>;

// Every view at once, recording what it is given.
class RecordingViews : public PrinterInfoControls, public StatusBytesControls, public StateProblemsControls {
  public:
    // Runs connecting, the general information page, the status-byte refresh and the
    // incorrect-state check as engines against a virtual printer. Each test shapes the printer
    // through control commands or direct state edits, runs one engine with a SeamMessages sink and
    // the RecordingViews, then compares the printer's journal of received requests, what the views
    // were given, the messages recorded and the Outcome returned. The fixture wraps every opened
    // port in a QuickSilencePort, so an unanswered request ends at once instead of waiting out the
    // real timeout. Refused cases come from closing the port and clearing the link state, so
    // nothing reaches the printer at all.
    void showIdentification(const PrinterIdentification& shown) override {
        parts.push_back("identification " + shown.serialNumber + " " + shown.fiscalNumber + " " +
                        shown.softwareVersion + " " + shown.switches);
    }
    // Each view call appends one labelled line, so a test can check both which parts were shown
    // and in what order.
    void showTaxNumber(const std::string& text) override { parts.push_back("tax number " + text); }
    void showTaxState(const PrinterTaxState& state) override {
        parts.push_back("rates " + state.taxRates);
        // Kept whole so the receipt flags can be checked after the call.
        taxState = state;
    }
    void showStatusBytes(const StatusByteSet& bytes) override { statusBytes.push_back(bytes); }
    void listProblem(const std::string& line) override { problems.push_back(line); }

    // One entry per identification, tax-number or tax-rate call.
    Texts parts;
    PrinterTaxState taxState;
    // One set per refresh that showed bytes; size 0 means the view was never called.
    std::vector<StatusByteSet> statusBytes;
    Texts problems;
};

// A request the printer leaves unanswered ends at once as a timeout.
class IdentificationTest : public EmulatorFixture {
  protected:
    // The wrapper has to be installed before the base SetUp opens the port, or the port would not
    // be wrapped.
    void SetUp() override {
        SetPortWrapper([this](std::unique_ptr<SerialPort> line) -> std::unique_ptr<SerialPort> {
            return std::make_unique<QuickSilencePort>(std::move(line), printer);
        });
        EmulatorFixture::SetUp();
    }
    // The wrapper is cleared only after the base has closed its port, so the wrapped port is torn
    // down while the wrapper still stands, and later tests start unwrapped.
    void TearDown() override {
        EmulatorFixture::TearDown();
        SetPortWrapper({});
    }

    // Any control command the emulator does not accept fails the test at once, naming the line.
    void control(const std::string& line) {
        ASSERT_EQ(emulator::RunControlCommand(printer, line), "ok") << line;
    }
    void change(const std::function<void(emulator::PrinterState&)>& how) {
        // Edits the printer's state under its own access method rather than through a control
        // command.
        printer.withPrinter([&](emulator::VirtualPrinter& p) { how(p.state()); });
    }
    // No port was ever opened: every call is refused before anything is sent.
    void forgetThePort() {
        // Clearing the link state as well as closing leaves the engines seeing a port that was
        // never opened.
        ClosePort();
        Link() = LinkState{};
    }
    Texts sent() const {
        // Each journal entry becomes the command number, a space and its data decoded from
        // Windows-1251, so a request with no data reads as "99 ".
        Texts requests;
        for (const auto& entry : printer.journal())
            requests.push_back(std::to_string(entry.command) + " " + Windows1251ToUtf8(entry.data));
        return requests;
    }

    // The sink the engines report through; the recorder captures the message texts it shows.
    SeamMessages messages;
    MessageRecorder recorder;
    RecordingViews views;
};

// --- Connecting ------------------------------------------------------------------------------

struct SwitchCase {
    // The test name.
    const char* name;
    // Seven switch characters; the fourth is Sw4.
    const char* switches;
    // The pass-through value identification must leave behind.
    std::uint8_t passThrough;
};

class ConnectingTest : public IdentificationTest,
                       public ::testing::WithParamInterface<SwitchCase> {};

// The pass-through is first set to the opposite of the expected value, so the result proves that
// identifying the printer wrote it. The cases show Sw4 off gives 1 and on gives 0, with the other
// switches ignored, and a single request 90 with data 1.
TEST_P(ConnectingTest, SwitchSw4DecidesThePassThrough) {
    change([](emulator::PrinterState& s) { s.switches = GetParam().switches; });
    SetPassThrough(GetParam().passThrough ? 0 : 1);
    EXPECT_EQ(IdentifyConnectedPrinter(messages), Outcome::Done);
    EXPECT_EQ(PassThrough(), GetParam().passThrough);
    EXPECT_EQ(sent(), Texts{"90 1"});
    EXPECT_TRUE(recorder.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Switches, ConnectingTest,
                         ::testing::Values(SwitchCase{"Sw4Off", "1010000", 1},
                                           SwitchCase{"Sw4On", "1011000", 0},
                                           SwitchCase{"AllOn", "1111111", 0},
                                           SwitchCase{"AllOff", "0000000", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A silent printer gives a timeout message then the general failure, and the pass-through set
// beforehand survives.
TEST_F(IdentificationTest, ConnectingToAPrinterThatDoesNotAnswerKeepsThePassThrough) {
    SetPassThrough(1);
    control("silent 1");
    EXPECT_EQ(IdentifyConnectedPrinter(messages), Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages, (Texts{"Таймаут", "Ошибка получения информации"}));
    EXPECT_EQ(PassThrough(), 1);
}

// Only the count and the last message are checked; the first is whatever the refused call
// reported. The pass-through stays and nothing reaches the printer.
TEST_F(IdentificationTest, ARefusedIdentificationKeepsThePassThrough) {
    forgetThePort();
    SetPassThrough(1);
    EXPECT_EQ(IdentifyConnectedPrinter(messages), Outcome::Refused);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages.back(), "Ошибка получения информации");
    EXPECT_EQ(PassThrough(), 1);
    EXPECT_TRUE(sent().empty());
}

// --- The general information page ------------------------------------------------------------

TEST_F(IdentificationTest, ThePageAsksThreeQueriesAndShowsEachPart) {
    // The three queries go out in this order, and each part is shown as soon as its answer is
    // read. A refund receipt sets only its own flag, while fiscalized comes from the printer's
    // default state.
    change([](emulator::PrinterState& s) { s.receipt.kind = emulator::ReceiptKind::Refund; });
    EXPECT_EQ(ReadPrinterInfo(messages, views), Outcome::Done);
    EXPECT_EQ(sent(), (Texts{"90 1", "99 ", "97 "}));
    EXPECT_EQ(views.parts, (Texts{"identification VK00012345 3000123456 3.30-250913 1011000",
                                  "tax number ПН123456789012", "rates 1111,20.00,0.00,0.00,0.00"}));
    EXPECT_TRUE(views.taxState.fiscalized);
    EXPECT_FALSE(views.taxState.fiscalReceiptOpen);
    EXPECT_TRUE(views.taxState.refundReceiptOpen);
    EXPECT_FALSE(views.taxState.nonFiscalReceiptOpen);
    EXPECT_TRUE(recorder.messages.empty());
}

struct ReceiptCase {
    // The test name.
    const char* name;
    emulator::ReceiptKind kind;
    bool fiscal, refund, nonFiscal;
};

class ReceiptFlagsTest : public IdentificationTest,
                         public ::testing::WithParamInterface<ReceiptCase> {};

// Exactly one flag follows the open receipt kind; with none open, all three stay clear.
TEST_P(ReceiptFlagsTest, OneBoxPerOpenReceipt) {
    change([](emulator::PrinterState& s) { s.receipt.kind = GetParam().kind; });
    ASSERT_EQ(ReadPrinterInfo(messages, views), Outcome::Done);
    EXPECT_EQ(views.taxState.fiscalReceiptOpen, GetParam().fiscal);
    EXPECT_EQ(views.taxState.refundReceiptOpen, GetParam().refund);
    EXPECT_EQ(views.taxState.nonFiscalReceiptOpen, GetParam().nonFiscal);
}

INSTANTIATE_TEST_SUITE_P(
    Receipts, ReceiptFlagsTest,
    ::testing::Values(ReceiptCase{"None", emulator::ReceiptKind::None, false, false, false},
                      ReceiptCase{"Fiscal", emulator::ReceiptKind::Fiscal, true, false, false},
                      ReceiptCase{"Refund", emulator::ReceiptKind::Refund, false, true, false},
                      ReceiptCase{"NonFiscal", emulator::ReceiptKind::NonFiscal, false, false,
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// A query that fails stops the page there: the parts before it are shown, none after.
struct FailedQueryCase {
    // The test name.
    const char* name;
    // Emulator control line that makes one query fail.
    const char* control;
    Outcome outcome;
    Texts messages;
    // How many view parts appeared before the failure.
    std::size_t partsShown;
};

class FailedQueryTest : public IdentificationTest,
                        public ::testing::WithParamInterface<FailedQueryCase> {};

// A NAK on query 99 leaves only the identification shown, and one on 97 leaves two parts. A silent
// printer or a printer error on the first query shows none, and the error outcome differs from the
// no-answer one.
TEST_P(FailedQueryTest, StopsAtTheQueryThatFailed) {
    control(GetParam().control);
    EXPECT_EQ(ReadPrinterInfo(messages, views), GetParam().outcome);
    EXPECT_EQ(recorder.messages, GetParam().messages);
    EXPECT_EQ(views.parts.size(), GetParam().partsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, FailedQueryTest,
    ::testing::Values(FailedQueryCase{"DiagnosticsSilent",
                                      "silent 1",
                                      Outcome::NoAnswer,
                                      {"Таймаут", "Ошибка получения информации"},
                                      0},
                      FailedQueryCase{"TaxNumberNak",
                                      "nak-command 99",
                                      Outcome::NoAnswer,
                                      {"Ошибка приема команды", "Ошибка получения информации"},
                                      1},
                      FailedQueryCase{"TaxRatesNak",
                                      "nak-command 97",
                                      Outcome::NoAnswer,
                                      {"Ошибка приема команды", "Ошибка получения информации"},
                                      2},
                      FailedQueryCase{"PrinterError",
                                      "status set 0 02",
                                      Outcome::PrinterError,
                                      {"Неверная команда", "Ошибка получения информации"},
                                      0}),
    [](const auto& info) { return std::string(info.param.name); });

// The test name.
struct TaxNumberCase {
    const char* name;
    // The answer fields: number first, then its kind.
    Texts fields;
    // The full shown text, prefix included.
    std::string shown;
};

class TaxNumberTest : public ::testing::TestWithParam<TaxNumberCase> {};

// The prefix comes from the second field: "0" and "01" give ПН, while "1", an absent kind or an
// empty answer give IД, with the number, or nothing, following.
TEST_P(TaxNumberTest, PrefixFollowsTheKindOfNumber) {
    EXPECT_EQ(TaxNumberText(GetParam().fields), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TaxNumberTest,
                         ::testing::Values(TaxNumberCase{"TaxNumber", {"123", "0"}, "ПН123"},
                                           TaxNumberCase{"Identification", {"555", "1"}, "IД555"},
                                           TaxNumberCase{"KindStartsWithZero", {"7", "01"}, "ПН7"},
                                           TaxNumberCase{"NoKind", {"7"}, "IД7"},
                                           TaxNumberCase{"NothingAtAll", {}, "IД"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Status bytes ----------------------------------------------------------------------------

TEST_F(IdentificationTest, TheAlwaysSetBitIsShownWhateverTheByteHolds) {
    // A zeroed byte set shows only the bits with mask 0x80.
    const StatusByteSet none{};
    for (const StatusBit& bit : kStatusBits)
        EXPECT_EQ(StatusBitShown(bit, none), bit.mask == 0x80) << bit.checkBox;
    // 0x7F in every byte has every bit except 0x80 set, so all bits shown proves the 0x80 bits are
    // shown regardless of their value.
    const StatusByteSet all{0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F};
    for (const StatusBit& bit : kStatusBits) EXPECT_TRUE(StatusBitShown(bit, all)) << bit.checkBox;
}

TEST_F(IdentificationTest, TheBitTableNamesEveryBitOnce) {
    std::set<std::string> boxes, keys;
    // The table must run byte by byte, bit by bit from the lowest: entry 13 is byte 1, mask 0x20.
    for (std::size_t i = 0; i < kStatusBits.size(); ++i) {
        const StatusBit& bit = kStatusBits[i];
        EXPECT_EQ(bit.byte, static_cast<int>(i / 8));
        EXPECT_EQ(bit.mask, 1u << (i % 8));
        boxes.insert(bit.checkBox);
        keys.insert(bit.key);
    }
    // Six bytes of eight bits, each with its own check box and key.
    EXPECT_EQ(boxes.size(), 48u);
    EXPECT_EQ(keys.size(), 48u);
}

// "Обновить": the bytes of every answer are shown, error bits and all; a printer that is silent
// or a call that is refused shows none.
struct RefreshCase {
    // The test name.
    const char* name;
    const char* control;  // empty: none
    // Close the port first, so the call is refused before sending.
    bool closePort;
    Outcome outcome;
    Texts messages;
    // Whether the view got one byte set.
    bool shown;
};

class RefreshTest : public IdentificationTest, public ::testing::WithParamInterface<RefreshCase> {};

// The check on control's first character treats an empty text as no command. A refused call must
// report one message saying the request was not sent, and sends nothing; otherwise exactly one
// request, 74 with data W, goes out.
TEST_P(RefreshTest, ShowsTheFreshBytesOfAnAnswer) {
    if (*GetParam().control) control(GetParam().control);
    if (GetParam().closePort) forgetThePort();
    EXPECT_EQ(RefreshStatusBytes(messages, views), GetParam().outcome);
    if (GetParam().closePort) {
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_NE(recorder.messages[0].find("не отправлена"), std::string::npos)
            << recorder.messages[0];
    } else {
        EXPECT_EQ(recorder.messages, GetParam().messages);
        EXPECT_EQ(sent(), Texts{"74 W"});
    }
    EXPECT_EQ(views.statusBytes.size(), GetParam().shown ? 1u : 0u);
}

// A paper-out answer is still Done with its message, and a NAK still shows the bytes it carried
// while returning NoAnswer; only silence and a refused call show nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefreshTest,
    ::testing::Values(
        RefreshCase{"Answer", "", false, Outcome::Done, {}, true},
        RefreshCase{"PaperOut", "paper out", false, Outcome::Done, {"Нет бумаги"}, true},
        RefreshCase{"Nak", "nak 1", false, Outcome::NoAnswer, {"Ошибка приема команды"}, true},
        RefreshCase{"Silent",
                    "silent 1",
                    false,
                    Outcome::NoAnswer,
                    {"Таймаут", "Таймаут - фискальный регистратор не отвечает!"},
                    false},
        RefreshCase{"NoPort", "", true, Outcome::Refused, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The shown bytes must equal those the engine stored as the last ones. The bit set through the
// control line must appear, and byte 3 must be 0x0D, the Sw1, Sw3 and Sw4 bits 0x01, 0x04 and 0x08
// of the fixture's switches.
TEST_F(IdentificationTest, FreshBytesAreTheAnswersOwn) {
    control("status set 2 08");
    ASSERT_EQ(RefreshStatusBytes(messages, views), Outcome::Done);
    ASSERT_EQ(views.statusBytes.size(), 1u);
    EXPECT_EQ(views.statusBytes[0], LastStatusBytes());
    EXPECT_EQ(views.statusBytes[0][2] & 0x08, 0x08);
    EXPECT_EQ(views.statusBytes[0][3], 0x0D) << "Sw1, Sw3 and Sw4";
}

// --- The incorrect-state dialog --------------------------------------------------------------

TEST_F(IdentificationTest, TheDialogAsksOnItsOwnResultsAndListsInOrder) {
    // The dialog's own result store. It is bound only for the check and unbound right after, so
    // later tests go back to the main window's store.
    ResultState dialog;
    BindStateDialogResults(&dialog);
    // Only the command number is compared, to prove the dialog's query wrote its own store and not
    // the main window's.
    const RetData before = MainWindowResults().LastResult;
    // Two problems at once, to check that both are listed and in the order the dialog puts them.
    change([](emulator::PrinterState& s) {
        s.fiscalMemory.taxRatesSet = false;
        s.receipt.kind = emulator::ReceiptKind::Refund;
    });
    EXPECT_EQ(CheckPrinterState(messages, views), Outcome::Done);
    BindStateDialogResults(nullptr);
    EXPECT_EQ(views.problems, (Texts{"Заводской номер не задан", "Открыт чек возврата"}));
    EXPECT_EQ(sent(), Texts{"90 1"});
    EXPECT_EQ(dialog.LastResult.Cmd, 90);
    EXPECT_EQ(MainWindowResults().LastResult.Cmd, before.Cmd) << "the main window's is untouched";
}

// No problems may be listed from an answer that never came.
TEST_F(IdentificationTest, TheDialogListsNothingWhenThePrinterIsSilent) {
    control("silent 1");
    EXPECT_EQ(CheckPrinterState(messages, views), Outcome::NoAnswer);
    EXPECT_EQ(recorder.messages, (Texts{"Таймаут", "Ошибка получения информации"}));
    EXPECT_TRUE(views.problems.empty());
}

// The emulator's default state raises no problem and no message.
TEST_F(IdentificationTest, AReadyPrinterHasNoProblems) {
    EXPECT_EQ(CheckPrinterState(messages, views), Outcome::Done);
    EXPECT_TRUE(views.problems.empty());
    EXPECT_TRUE(recorder.messages.empty());
}

}  // namespace
