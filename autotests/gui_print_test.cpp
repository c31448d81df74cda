// The print test on page "Дополнительные функции": one non-fiscal receipt of lines of one
// character.

#include <QLineEdit>

#include "CaseName.h"
#include "ShortTestsFixture.h"
#include "ui_ExtraFunctionsPage.h"

namespace {

using Messages = std::vector<std::string>;

// The command codes that commandsSent() is compared against. Every run that gets past the input
// checks begins with kOpen, and in the runs shown it ends with kClose unless the opening itself is
// refused.
constexpr int kOpen = 38;
constexpr int kClose = 39;
constexpr int kText = 42;
// kPrinted is the only message of a run that printed. kCloseFailure follows a refused text line,
// because the close that still goes out is reported as failed too.
const char* const kPrinted = "Нефискальный чек - успешно";
const char* const kCloseFailure = "Ошибка закрытия нефискального чека";

class PrintGuiTest : public ShortTestsFixture {
  protected:
    Ui::ExtraFunctionsPage& page() { return *ui().TabSheet5->ui(); }

    // Copies the tape inside the withPrinter callback and returns that copy once the callback is
    // done.
    std::vector<std::string> tape() {
        std::vector<std::string> lines;
        printer.withPrinter([&](emulator::VirtualPrinter& p) { lines = p.state().tape; });
        return lines;
    }
    // True while the printer state holds any receipt kind other than None.
    bool receiptOpen() {
        bool open = false;
        printer.withPrinter([&](emulator::VirtualPrinter& p) {
            open = p.state().receipt.kind != emulator::ReceiptKind::None;
        });
        return open;
    }
};

// The page starts with one character in Edit3 and a count of 1 in Edit7. The expected line is that
// character repeated 35 times, and it may appear anywhere on the tape.
TEST_F(PrintGuiTest, TheDefaultsPrintOneLineOf35Characters) {
    EXPECT_EQ(page().Edit3->text(), "Ш");
    EXPECT_EQ(page().Edit7->text(), "1");
    std::string line;
    for (int i = 0; i < 35; ++i) line += "Ш";
    page().Button12->click();
    EXPECT_EQ(commandsSent(), (std::vector<int>{kOpen, kText, kClose}));
    const std::vector<std::string> printed = tape();
    EXPECT_NE(std::find(printed.begin(), printed.end(), line), printed.end());
    EXPECT_EQ(recorder.messages, Messages{kPrinted});
    EXPECT_EQ(form1().BusyCode, 0);
    EXPECT_EQ(form1().TotalErrors, 0);
}

// Asks for three lines, but the refused kText stops printing after the first. kClose still goes
// out, and the receipt ends up closed. Three messages appear, yet TotalErrors counts only 1.
TEST_F(PrintGuiTest, ARefusedLineStopsThePrintingButClosesTheReceipt) {
    page().Edit7->setText("3");
    control("nak-command 42");
    page().Button12->click();
    EXPECT_EQ(commandsSent(), (std::vector<int>{kOpen, kText, kClose}));
    EXPECT_EQ(recorder.messages,
              (Messages{kNakMessage, "Ошибка печати нефискального текста", kCloseFailure}));
    EXPECT_FALSE(receiptOpen());
    EXPECT_EQ(form1().TotalErrors, 1);
    EXPECT_EQ(form1().BusyCode, 0);
}

class NoLinesTest : public PrintGuiTest, public ::testing::WithParamInterface<const char*> {};

// A count of zero or below prints no text lines, yet still opens and closes the receipt and
// reports success.
TEST_P(NoLinesTest, OpenAndCloseTheReceipt) {
    page().Edit7->setText(GetParam());
    page().Button12->click();
    EXPECT_EQ(commandsSent(), (std::vector<int>{kOpen, kClose}));
    EXPECT_EQ(recorder.messages, Messages{kPrinted});
}

INSTANTIATE_TEST_SUITE_P(Counts, NoLinesTest, ::testing::Values("0", "-2"), TypedTextName());

// One row of input the page rejects before sending anything. name becomes the suffix of the test
// name.
struct RefusedInputCase {
    const char* name;
    const char* character;
    const char* lines;
    const char* message;  // nullptr: a message of the tool's own about the character
};

class RefusedInputTest : public PrintGuiTest,
                         public ::testing::WithParamInterface<RefusedInputCase> {};

// Each refusal gives exactly one Warning. Rows with a null message only check that the text
// mentions "символ".
TEST_P(RefusedInputTest, SendsNothing) {
    const RefusedInputCase& c = GetParam();
    page().Edit3->setText(c.character);
    page().Edit7->setText(c.lines);
    page().Button12->click();
    EXPECT_TRUE(commandsSent().empty());
    ASSERT_EQ(recorder.messages.size(), 1u);
    if (c.message)
        EXPECT_EQ(recorder.messages[0], c.message);
    else
        EXPECT_NE(recorder.messages[0].find("символ"), std::string::npos);
    EXPECT_EQ(recorder.kinds[0], MessageKind::Warning);
    EXPECT_EQ(form1().BusyCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RefusedInputTest,
                         ::testing::Values(RefusedInputCase{"LinesNotANumber", "Ш", "abc",
                                                            "Некорректное количество циклов"},
                                           RefusedInputCase{"LinesEmpty", "Ш", "",
                                                            "Некорректное количество циклов"},
                                           RefusedInputCase{"NoCharacter", "", "1", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused kOpen ends the run: neither kText nor kClose follows it.
TEST_F(PrintGuiTest, ARefusedOpeningSendsNothingMore) {
    control("nak-command 38");
    page().Button12->click();
    EXPECT_EQ(commandsSent(), std::vector<int>{kOpen});
    EXPECT_EQ(recorder.messages, (Messages{kNakMessage, "Ошибка открытия нефискального чека"}));
    EXPECT_EQ(form1().BusyCode, 0);
}

}  // namespace
