// A library call refused before anything is sent (here: the port has gone) is a failed call for
// every short test: the refusal's own message, then the test's failure text, never a success.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "ShortTestsFixture.h"
#include "ui_CustomerDisplayPage.h"
#include "ui_CutterBeeperPage.h"
#include "ui_ExtraFunctionsPage.h"
#include "ui_CashDrawerPage.h"
#include "ui_ClockAndTaxesPage.h"

namespace {

struct RefusedCase {
    const char* name;
    const char* page;
    const char* button;
    const char* failure;  // the last message, or nullptr when the verdict is in a label
    const char* label;    // the label that shows the verdict, or nullptr
    const char* labelFailure;
};

class RefusedCallTest : public ShortTestsFixture,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCallTest, CountsAsAFailure) {
    const RefusedCase& c = GetParam();
    ui().TabSheet7->ui()->ComboBox4->setCurrentIndex(1);
    ui().TabSheet7->ui()->Edit10->setText("0");
    ClosePort();  // the window still shows the printer connected
    QWidget* page = find(windows->Form1.get(), c.page);
    click(page, c.button);
    EXPECT_TRUE(commandsSent().empty());
    ASSERT_FALSE(recorder.messages.empty()) << "the refusal is reported";
    for (const std::string& message : recorder.messages)
        EXPECT_EQ(message.find("успешно"), std::string::npos) << message;
    if (c.failure) {
        // The display test clears the display after its verdict: that refusal may come last.
        EXPECT_NE(std::find(recorder.messages.begin(), recorder.messages.end(), c.failure),
                  recorder.messages.end());
        EXPECT_GE(recorder.messages.size(), 2u);
    }
    if (c.label) {
        EXPECT_EQ(find<QLabel>(page, c.label)->text(), c.labelFailure);
    }
    EXPECT_EQ(form1().BusyCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tests, RefusedCallTest,
    ::testing::Values(RefusedCase{"SingleCut", "TabSheet7", "Button16", nullptr, "Label16",
                                  "Ошибка теста отрезки чека"},
                      RefusedCase{"CutterCycles", "TabSheet7", "Button17", nullptr, "Label17",
                                  "Ошибка теста обрезки чека"},
                      RefusedCase{"DisplayAlphabet", "TabSheet2", "Button7",
                                  "Ошибка теста индикаторов клиента", nullptr, nullptr},
                      RefusedCase{"DisplayCharacter", "TabSheet2", "Button8",
                                  "Ошибка теста индикаторов клиента", nullptr, nullptr},
                      RefusedCase{"DisplayLines", "TabSheet2", "Button9",
                                  "Ошибка теста индикаторов клиента", nullptr, nullptr},
                      RefusedCase{"PrintTest", "TabSheet5", "Button12",
                                  "Ошибка открытия нефискального чека", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A text the window sends with a character that has no Windows-1251 form is refused before
// anything is sent, by the same check as the command-line tools, naming the character; it never
// goes out as "?".
struct LackingCharacterCase {
    const char* name;
    const char* page;
    const char* box;
    const char* typed;
    const char* button;
    const char* field;  // as the message names it
};

class LackingCharacterTest : public ShortTestsFixture,
                             public ::testing::WithParamInterface<LackingCharacterCase> {
  protected:
    // Types `text` over what the box holds, as a person at the keyboard.
    void typeOver(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(box, &key);
        ASSERT_TRUE(box->text().contains(text)) << box->text().toStdString();
    }
};

TEST_P(LackingCharacterTest, IsRefusedBeforeAnythingIsSent) {
    const LackingCharacterCase& c = GetParam();
    QWidget* page = find(windows->Form1.get(), c.page);
    ui().PageControl1->setCurrentWidget(page);
    typeOver(find<QLineEdit>(page, c.box), QString::fromUtf8(c.typed));
    click(page, c.button);
    EXPECT_TRUE(commandsSent().empty());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.kinds[0], MessageKind::Warning);
    EXPECT_NE(recorder.messages[0].find(std::string("«") + c.field + "» содержит символ 中 (U+4E2D)"),
              std::string::npos)
        << recorder.messages[0];
    EXPECT_EQ(form1().BusyCode, 0);
    EXPECT_FALSE(form1().LongTestRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LackingCharacterTest,
    ::testing::Values(
        LackingCharacterCase{"PrintCharacter", "TabSheet5", "Edit3", "中", "Button12", "символ"},
        LackingCharacterCase{"DisplayCharacter", "TabSheet2", "Edit4", "中", "Button8", "Символ"},
        LackingCharacterCase{"UpperRow", "TabSheet2", "Edit5", "中", "Button9", "Верхняя строка"},
        LackingCharacterCase{"LowerRow", "TabSheet2", "Edit6", "中", "Button9", "Нижняя строка"},
        LackingCharacterCase{"ArticlesPassword", "TabSheet3", "Edit18", "中", "Button21", "Пароль"},
        LackingCharacterCase{"Time", "TabSheet11", "Edit39", "中", "Button31", "Время"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
