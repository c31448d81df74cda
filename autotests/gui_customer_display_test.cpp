// Page "Индикаторы клиента": the display alphabet, one character, two lines; read back from the
// virtual printer's journal and display.

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include "CaseName.h"
#include "ShortTestsFixture.h"
#include "Windows1251.h"
#include "ui_CustomerDisplayPage.h"
#include "ui_GeneralInfoPage.h"

namespace {

using Messages = std::vector<std::string>;

// Runs the customer display page's three actions against the virtual printer, checking both the
// command codes in the printer's journal and what the two display rows hold afterwards. The
// alphabet test sends a clear, then 120 lower-row and 120 upper-row commands per repetition, then
// a closing clear; the character and two-line actions each send one lower and one upper row.
// whenRequestsReach callbacks fire at chosen request counts, so refusals can be switched on and
// off and Stop can be pressed mid-run. expectIdle checks that the controls, BusyCode and
// StopRequested are back at rest.
constexpr int kClear = 33;
constexpr int kLowerRow = 35;
constexpr int kUpperRow = 47;
// Counts the opening clear: 1 + 120 + 120 = 241.
constexpr std::size_t kOneRepetition = 1 + 120 + 120;  // requests before the closing clear
const char* const kSuccess = "Тест индикаторов клиента - успешно";
const char* const kFailure = "Ошибка теста индикаторов клиента";
// What both rows are expected to hold after the last window of a repetition.
const char* const kLastWindow = "їABCDEFGHIJKLMNOPQRS";

// Code-page translation off, so each row is one plain row command. The quick turnaround is on:
// the same bytes go over the wire, without the 100 ms drain after each of the 240 rows of a
// repetition.
class CustomerDisplayGuiTest : public ShortTestsFixture {
  protected:
    void SetUp() override {
        // Sent before the base SetUp, so the virtual printer already uses that code page when the
        // fixture connects.
        control("codepage 1251");
        ShortTestsFixture::SetUp();
        click(&form1(), "QuickTurnaroundBox");
        ASSERT_TRUE(QuickTurnaround());
    }

    Ui::CustomerDisplayPage& page() { return *ui().TabSheet2->ui(); }

    // Row 0 and row 1 are the display's two rows, read under the printer's lock.
    std::string row(int index) {
        std::string text;
        printer.withPrinter([&](emulator::VirtualPrinter& p) { text = p.displayRow(index); });
        return text;
    }

    // Returns, in journal order, the data of each entry carrying that command, converted from
    // Windows-1251 to UTF-8.
    std::vector<std::string> dataSentWith(int command) {
        std::vector<std::string> data;
        for (const emulator::JournalEntry& entry : printer.journal())
            if (entry.command == command) data.push_back(Windows1251ToUtf8(entry.data));
        return data;
    }

    // After any run, Start is enabled, Stop is disabled, both option groups are usable, BusyCode
    // is 0 and no stop is pending.
    void expectIdle() {
        EXPECT_TRUE(page().Button7->isEnabled());
        EXPECT_FALSE(page().Button11->isEnabled());
        EXPECT_TRUE(page().GroupBox2->isEnabled());
        EXPECT_TRUE(page().GroupBox3->isEnabled());
        EXPECT_EQ(form1().BusyCode, 0);
        EXPECT_FALSE(form1().StopRequested);
    }
};

TEST_F(CustomerDisplayGuiTest, OneRepetitionWalksTheAlphabetThroughBothRows) {
    control("nak-command 33");  // the closing clear is refused: the last window stays to be read
    page().Button7->click();
    const std::vector<int> codes = commandsSent();
    // 242 codes: the 241 of one repetition plus the closing clear.
    ASSERT_EQ(codes.size(), kOneRepetition + 1);
    EXPECT_EQ(codes.front(), kClear);
    EXPECT_EQ(std::vector<int>(codes.begin() + 1, codes.begin() + 121),
              std::vector<int>(120, kLowerRow));
    EXPECT_EQ(std::vector<int>(codes.begin() + 121, codes.begin() + 241),
              std::vector<int>(120, kUpperRow));
    EXPECT_EQ(codes.back(), kClear);
    // The first window of each row starts at A.
    EXPECT_EQ(dataSentWith(kLowerRow).front(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(dataSentWith(kUpperRow).front(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(row(0), kLastWindow);
    EXPECT_EQ(row(1), kLastWindow);
    // The opening clear is refused too, yet the test still reports success; only the two refused
    // clears add messages.
    EXPECT_EQ(recorder.messages, (Messages{kNakMessage, kSuccess, kNakMessage}));
    expectIdle();
}

// The display is cleared at the start and the end only. A row refused in any repetition, lower or
// upper, fails the test: a window the display did not show is a failure wherever it falls.
struct RefusedRows {
    const char* name;
    const char* repetitions;
    const char* command;  // the row command the printer refuses meanwhile
    std::size_t from;     // from this many requests on
    std::size_t to;       // until this many
};

class RefusedRowsTest : public CustomerDisplayGuiTest,
                        public ::testing::WithParamInterface<RefusedRows> {};

TEST_P(RefusedRowsTest, AnyRefusedRowInAnyRepetitionFailsTheTest) {
    const RefusedRows& c = GetParam();
    page().Edit2->setText(c.repetitions);
    whenRequestsReach(c.from, [this, c] { control(std::string("nak-command ") + c.command); });
    whenRequestsReach(c.to, [this] { control("nak-command off"); });
    page().Button7->click();
    const std::vector<int> codes = commandsSent();
    // Every row is still sent despite the refusals, for example 2 repetitions give 2 × 240 + 2 =
    // 482 codes.
    ASSERT_EQ(codes.size(), std::stoul(c.repetitions) * 240 + 2u);
    EXPECT_EQ(sent(kClear), 2);
    EXPECT_EQ(codes.front(), kClear);
    EXPECT_EQ(codes.back(), kClear);
    ASSERT_FALSE(recorder.messages.empty());
    EXPECT_GT(recorder.messages.size(), 100u) << "every refused row is reported";
    EXPECT_EQ(recorder.messages.back(), kFailure);
    EXPECT_EQ(recorder.kinds.back(), MessageKind::Warning);
    expectIdle();
}

// The first case refuses upper rows from partway into the first repetition's upper pass until that
// repetition ends. The second refuses every lower row of a single repetition.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedRowsTest,
    ::testing::Values(RefusedRows{"UpperInTheFirstOfTwo", "2", "47", 1 + 120 + 5, kOneRepetition},
                      RefusedRows{"EveryLowerRow", "1", "35", 0, kOneRepetition + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerDisplayGuiTest, AnUpperRowRefusedInTheLastRepetitionFailsTheTest) {
    // Switched on at 238 requests and never off, so only the last upper rows of the single
    // repetition are refused.
    whenRequestsReach(kOneRepetition - 3, [this] { control("nak-command 47"); });
    page().Button7->click();
    ASSERT_FALSE(recorder.messages.empty());
    EXPECT_EQ(recorder.messages.back(), kFailure);
    EXPECT_EQ(recorder.kinds.back(), MessageKind::Warning);
    expectIdle();
}

class NoRepetitionsTest : public CustomerDisplayGuiTest,
                          public ::testing::WithParamInterface<const char*> {};

// Zero and negative counts both run no repetitions: two clears and a success message.
TEST_P(NoRepetitionsTest, ClearTwiceAndSucceed) {
    page().Edit2->setText(GetParam());
    page().Button7->click();
    EXPECT_EQ(commandsSent(), (std::vector<int>{kClear, kClear}));
    EXPECT_EQ(recorder.messages, Messages{kSuccess});
    expectIdle();
}

INSTANTIATE_TEST_SUITE_P(Counts, NoRepetitionsTest, ::testing::Values("0", "-3"), TypedTextName());

// Text that is not a number is rejected before any command is sent.
TEST_F(CustomerDisplayGuiTest, RepetitionsMustBeANumber) {
    page().Edit2->setText("два");
    page().Button7->click();
    EXPECT_EQ(recorder.messages,
              Messages{"Некорректное количество проходов теста \n   исправьте!!!"});
    EXPECT_TRUE(commandsSent().empty());
    expectIdle();
}

TEST_F(CustomerDisplayGuiTest, StopInTheLowerRowFinishesTheWindowAndClears) {
    bool runningShown = false;
    // At 10 requests the running state must show: Start off, Stop on, both option groups locked,
    // GroupBox1 usable and BusyCode 2. Stop is then pressed.
    whenRequestsReach(10, [&] {
        runningShown = !page().Button7->isEnabled() && page().Button11->isEnabled() &&
                       !page().GroupBox2->isEnabled() && !page().GroupBox3->isEnabled() &&
                       page().GroupBox1->isEnabled() && form1().BusyCode == 2;
        page().Button11->click();
    });
    page().Button7->click();
    EXPECT_TRUE(runningShown);
    EXPECT_EQ(recorder.messages, Messages{"Тест остановлен"});
    EXPECT_EQ(recorder.kinds, std::vector<MessageKind>{MessageKind::Information});
    const std::vector<int> codes = commandsSent();
    EXPECT_EQ(sent(kUpperRow), 0);
    // The row in progress is finished before stopping; the bounds of 9 to 11 leave room around the
    // tenth request.
    EXPECT_GE(sent(kLowerRow), 9);
    EXPECT_LE(sent(kLowerRow), 11);
    EXPECT_EQ(codes.back(), kClear);
    // The closing clear leaves 20 spaces in each row.
    EXPECT_EQ(row(0), std::string(20, ' '));
    EXPECT_EQ(row(1), std::string(20, ' '));
    expectIdle();
}

// Other pages may be used between the test's commands; entering the display page again then
// leaves the running test's controls alone. Entered with nothing running, it makes them idle.
TEST_F(CustomerDisplayGuiTest, EnteringThePageRestoresIdleControlsOnlyWhenNothingRuns) {
    bool stopStillEnabled = false;
    // At 5 requests the general information page is entered, and its identification runs between
    // the test's commands.
    whenRequestsReach(5, [&] { ui().PageControl1->setCurrentWidget(ui().TabSheet4); });
    whenRequestsReach(40, [&] {
        ui().PageControl1->setCurrentWidget(ui().TabSheet2);
        stopStillEnabled = page().Button11->isEnabled() && !page().Button7->isEnabled();
        page().Button11->click();
    });
    ui().PageControl1->setCurrentWidget(ui().TabSheet2);
    page().Button7->click();
    EXPECT_TRUE(stopStillEnabled);
    EXPECT_FALSE(ui().TabSheet4->ui()->Edit12->text().isEmpty())
        << "the identification ran between the test's commands";
    EXPECT_EQ(recorder.messages, Messages{"Тест остановлен"});

    // The controls are put into a running-looking state by hand; entering the page with nothing
    // running must restore the idle state.
    page().Button11->setEnabled(true);
    page().Button7->setEnabled(false);
    page().GroupBox2->setEnabled(false);
    ui().PageControl1->setCurrentWidget(ui().TabSheet1);
    ui().PageControl1->setCurrentWidget(ui().TabSheet2);
    expectIdle();
}

TEST_F(CustomerDisplayGuiTest, TheCharacterFillsBothRows) {
    // The default character fills all 20 cells of both rows.
    EXPECT_EQ(page().Edit4->text(), "Ш");
    page().Button8->click();
    EXPECT_EQ(commandsSent(), (std::vector<int>{kLowerRow, kUpperRow}));
    std::string full;
    for (int cell = 0; cell < 20; ++cell) full += "Ш";
    EXPECT_EQ(row(0), full);
    EXPECT_EQ(row(1), full);
    EXPECT_EQ(recorder.messages, Messages{kSuccess});
}

// With an empty box, a warning mentioning the character appears and nothing is sent.
TEST_F(CustomerDisplayGuiTest, AnEmptyCharacterBoxSendsNothing) {
    page().Edit4->clear();
    page().Button8->click();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.kinds[0], MessageKind::Warning);
    EXPECT_NE(recorder.messages[0].find("символ"), std::string::npos);
    EXPECT_TRUE(commandsSent().empty());
}

struct LinesCase {
    const char* name;
    const char* upper;
    const char* lower;
    // A null refused means the printer accepts everything.
    const char* refused;  // the command the printer refuses, or nullptr
    Messages messages;
};

class LinesTest : public CustomerDisplayGuiTest, public ::testing::WithParamInterface<LinesCase> {};

// Lower is sent before upper; when either is refused, the other is still sent and the run ends
// with the failure message.
TEST_P(LinesTest, SendLowerThenUpperAndFailWhenEitherIsRefused) {
    const LinesCase& c = GetParam();
    if (c.refused) control(std::string("nak-command ") + c.refused);
    page().Edit5->setText(c.upper);
    page().Edit6->setText(c.lower);
    page().Button9->click();
    EXPECT_EQ(commandsSent(), (std::vector<int>{kLowerRow, kUpperRow}));
    EXPECT_EQ(dataSentWith(kLowerRow), std::vector<std::string>{c.lower});
    EXPECT_EQ(dataSentWith(kUpperRow), std::vector<std::string>{c.upper});
    EXPECT_EQ(recorder.messages, c.messages);
}

// Two empty rows are still sent and count as success.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinesTest,
    ::testing::Values(LinesCase{"BothEmpty", "", "", nullptr, {kSuccess}},
                      LinesCase{"Typed", "Привіт", "Мир", nullptr, {kSuccess}},
                      LinesCase{"UpperRefused", "a", "b", "47", {kNakMessage, kFailure}},
                      LinesCase{"LowerRefused", "a", "b", "35", {kNakMessage, kFailure}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
