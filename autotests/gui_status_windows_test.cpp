// The status-bytes window and the incorrect-state dialog.

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QShowEvent>

#include "GuiFixture.h"
#include "ui_Status.h"
#include "ui_Unit5.h"

namespace {

using Messages = std::vector<std::string>;

// The boxes that are checked, by number.
std::vector<int> CheckedBoxes(QWidget* window) {
    // Reads CheckBox1 to CheckBox48 by object name, so every one of them must exist. Returns the
    // checked numbers in ascending order.
    std::vector<int> checked;
    for (int n = 1; n <= 48; ++n)
        if (window->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n))->isChecked())
            checked.push_back(n);
    return checked;
}

// The six "(80) Всегда установлен" boxes.
const std::vector<int> kAlwaysSet = {8, 16, 24, 32, 40, 48};

// Works on a copy, appends the extra numbers and sorts, so the result compares equal to
// CheckedBoxes' ascending order. Duplicates are kept.
std::vector<int> With(std::vector<int> boxes, std::initializer_list<int> more) {
    boxes.insert(boxes.end(), more);
    std::sort(boxes.begin(), boxes.end());
    return boxes;
}

class StatusWindowTest : public GuiFixture {};

// The first view shows the bytes from the identification exchange. A refresh after "status set 2
// 08" adds box 36. A refresh that times out leaves the boxes as they were.
TEST_F(StatusWindowTest, ShowsTheLastExchangeThenFreshBytesAndKeepsThemOnATimeout) {
    connectToPrinter();
    // The identification exchange: S3 0x0D (Sw1, Sw3, Sw4), S5 0x3A.
    const std::vector<int> onConnect = With(kAlwaysSet, {9, 11, 12, 42, 44, 45, 46});
    std::vector<int> opened, refreshed, afterTimeout;
    // All reading happens inside the callback while the window is open. Button1 closes it, which
    // the last check confirms.
    whenModalOpens([&](QWidget* window) {
        EXPECT_EQ(window, windows->Form5.get());
        opened = CheckedBoxes(window);
        control("status set 2 08");
        click(window, "Button2");
        refreshed = CheckedBoxes(window);
        control("silent 1");
        click(window, "Button2");
        afterTimeout = CheckedBoxes(window);
        click(window, "Button1");
    });
    ui().Button25->click();
    EXPECT_EQ(opened, onConnect);
    EXPECT_EQ(refreshed, With(onConnect, {36}));
    EXPECT_EQ(afterTimeout, refreshed);
    EXPECT_EQ(recorder.messages,
              (Messages{"Таймаут", "Таймаут - фискальный регистратор не отвечает!"}));
    EXPECT_FALSE(windows->Form5->isVisible());
}

// When no answer ever came, only the six always-set boxes are checked.
TEST_F(StatusWindowTest, AlwaysSetBoxesAreCheckedWhenNoAnswerEverCame) {
    control("silent 1");
    connectToPrinter();
    std::vector<int> opened;
    whenModalOpens([&](QWidget* window) {
        opened = CheckedBoxes(window);
        window->close();
    });
    ui().Button25->click();
    EXPECT_EQ(opened, kAlwaysSet);
}

// Button2 on the main window is clicked before Button25, and the status window still opens.
TEST_F(StatusWindowTest, StillOpensAfterDisconnecting) {
    connectToPrinter();
    ui().Button2->click();
    bool opened = false;
    whenModalOpens([&](QWidget* window) {
        opened = true;
        window->close();
    });
    ui().Button25->click();
    EXPECT_TRUE(opened);
}

// prepare edits the printer state after connecting. lines is the expected memo text, one problem
// per line, in order.
struct StateCase {
    const char* name;
    std::function<void(emulator::PrinterState&)> prepare;
    std::vector<QString> lines;
};

class StateDialogTest : public GuiFixture, public ::testing::WithParamInterface<StateCase> {};

// ShowAndEndApplication opens Form4. Its memo is read inside the callback, and exactly one
// termination is counted afterwards.
TEST_P(StateDialogTest, ListsTheProblemsInOrderAndEndsTheApplication) {
    connectToPrinter();
    changePrinter(GetParam().prepare);
    QString listed;
    whenModalOpens([&](QWidget* window) {
        listed = windows->Form4->ui()->Memo1->toPlainText();
        click(window, "Button1");
    });
    windows->Form4->ShowAndEndApplication();
    EXPECT_EQ(listed, QStringList(GetParam().lines.begin(), GetParam().lines.end()).join('\n'));
    EXPECT_EQ(terminations, 1);
}

INSTANTIATE_TEST_SUITE_P(
    States, StateDialogTest,
    ::testing::Values(StateCase{"RefundReceiptOpen",
                                [](auto& s) { s.receipt.kind = emulator::ReceiptKind::Refund; },
                                {"Открыт чек возврата"}},
                      StateCase{"TaxRatesBitClearOnly",
                                [](auto& s) { s.fiscalMemory.taxRatesSet = false; },
                                {"Заводской номер не задан"}},
                      StateCase{"EverythingAtOnce",
                                [](auto& s) {
                                    // fiscalMemory is reset to its defaults before the three flags
                                    // are cleared, so only these changes and the fiscal receipt
                                    // decide the four lines listed.
                                    s.fiscalMemory = {};
                                    s.fiscalMemory.formatted = false;
                                    s.fiscalMemory.taxRatesSet = false;
                                    s.fiscalMemory.numbersProgrammed = false;
                                    s.receipt.kind = emulator::ReceiptKind::Fiscal;
                                },
                                {"Заводской номер не задан", "Фискальная память не форматирована",
                                 "Фискальный номер не задан", "Открыт фискальный чек"}},
                      StateCase{"NonFiscalReceiptOpen",
                                [](auto& s) { s.receipt.kind = emulator::ReceiptKind::NonFiscal; },
                                {"Открыт нефискальный чек"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Restored after being minimised, the dialog shows again without asking or listing again; its
// memo and button follow its size.
TEST_F(StateDialogTest, AsksOncePerOpeningAndFollowsItsSize) {
    connectToPrinter();
    changePrinter([](auto& s) { s.receipt.kind = emulator::ReceiptKind::Refund; });
    QString listed;
    whenModalOpens([&](QWidget* window) {
        // A second show event, sent while the dialog is open, must neither ask nor list again: the
        // memo still holds one line.
        QShowEvent restored;
        QApplication::sendEvent(window, &restored);
        listed = windows->Form4->ui()->Memo1->toPlainText();
        // processEvents lets the resize reach the layout. The memo must then be wider than 500,
        // and the button must sit near the bottom-right corner of 600 by 400.
        window->resize(600, 400);
        QApplication::processEvents();
        const QRect memo = windows->Form4->ui()->Memo1->geometry();
        const QRect button = windows->Form4->ui()->Button1->geometry();
        EXPECT_GT(memo.width(), 500);
        EXPECT_GT(button.bottom(), 350);
        EXPECT_GT(button.right(), 550);
        click(window, "Button1");
    });
    windows->Form4->ShowAndEndApplication();
    EXPECT_EQ(listed, "Открыт чек возврата");
}

TEST_F(StateDialogTest, APrinterThatDoesNotAnswerLeavesTheListEmpty) {
    connectToPrinter();
    control("silent 1");
    // Starts as "unchanged" so an empty result proves the memo was read. With no answer the list
    // stays empty, the two messages appear, and the application still ends.
    QString listed = "unchanged";
    whenModalOpens([&](QWidget* window) {
        listed = windows->Form4->ui()->Memo1->toPlainText();
        window->close();
    });
    windows->Form4->ShowAndEndApplication();
    EXPECT_EQ(listed, "");
    EXPECT_EQ(recorder.messages, (Messages{"Таймаут", "Ошибка получения информации"}));
    EXPECT_EQ(terminations, 1);
}

}  // namespace
