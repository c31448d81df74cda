// Page "Обрезка чека и звуковой сигнал": single cuts and beeps, and their cycles.

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include "CaseName.h"
#include "ShortTestsFixture.h"
#include "ui_CutterBeeperPage.h"

namespace {

using Messages = std::vector<std::string>;

// kCut and kBeep are the command codes the cut and beep buttons are expected to send. The tests
// compare commandsSent() and sent() against them, and "nak-command" is given the same number so
// that the emulated printer refuses exactly that command.
constexpr int kCut = 45;
constexpr int kBeep = 80;
// This is the exact warning expected when the pause box holds no acceptable number. The embedded
// newline and spaces take part in the comparison, so a change to the page's text must be repeated
// here.
const char* const kPauseRefused = "Некорректное количество проходов теста \n   исправьте!!!";

class CutterBeeperGuiTest : public ShortTestsFixture {
  protected:
    Ui::CutterBeeperPage& page() { return *ui().TabSheet7->ui(); }

    // After every run, BusyCode must be back to zero and all eight start buttons and input boxes
    // must be enabled again. Each failure carries the widget's objectName, so the report names the
    // control that stayed disabled.
    void expectIdle() {
        EXPECT_EQ(form1().BusyCode, 0);
        const std::vector<QWidget*> controls{page().Button16, page().Button17,  page().Button18,
                                             page().Button19, page().ComboBox4, page().ComboBox5,
                                             page().Edit10,   page().Edit11};
        for (QWidget* control : controls)
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
};

// The initial state is pinned: ComboBox4 holds ten items but has none selected (index -1), both
// pause boxes start at 1500, and the result labels contain only spaces.
TEST_F(CutterBeeperGuiTest, StartsWithItsDefaults) {
    EXPECT_EQ(page().ComboBox4->count(), 10);
    EXPECT_EQ(page().ComboBox4->currentIndex(), -1);
    EXPECT_EQ(page().ComboBox5->currentIndex(), -1);
    EXPECT_EQ(page().Edit10->text(), "1500");
    EXPECT_EQ(page().Edit11->text(), "1500");
    EXPECT_EQ(page().Label16->text(), "    ");
    EXPECT_EQ(page().Label25->text(), "    ");
    EXPECT_EQ(page().Label17->text(), "  ");
    EXPECT_EQ(page().Label19->text(), "   ");
    EXPECT_EQ(page().Label18->text(), "Всего ошибок:  ");
    EXPECT_EQ(page().Label20->text(), "Задержка (мс) между подтестами");
    EXPECT_EQ(page().GroupBox8->title(), "Обрезать чек");
    EXPECT_EQ(page().GroupBox11->title(), "Звуковой сигнал");
}

// Each row describes one single-shot button: the button to press, the label that shows the
// verdict, the command expected, whether the printer is told to refuse it, and the verdict text.
struct SingleCase {
    const char* name;
    const char* button;
    const char* label;
    int command;
    bool refused;
    const char* result;
};

class SingleTest : public CutterBeeperGuiTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleTest, SendsOneCommandAndShowsItsVerdict) {
    const SingleCase& c = GetParam();
    // For a refused case the emulator is told to NAK this command before the click, so the click
    // yields the NAK message and the error verdict.
    if (c.refused) control("nak-command " + std::to_string(c.command));
    // BusyCode is seeded with a non-zero value, so the last check shows that a single test neither
    // sets nor clears it.
    form1().BusyCode = 7;
    click(ui().TabSheet7, c.button);
    EXPECT_EQ(commandsSent(), std::vector<int>{c.command});
    EXPECT_EQ(find<QLabel>(ui().TabSheet7, c.label)->text(), c.result);
    EXPECT_EQ(recorder.messages, c.refused ? Messages{kNakMessage} : Messages{});
    EXPECT_EQ(form1().BusyCode, 7) << "a single test leaves BusyCode alone";
}

// The name lambda makes failures report as, for example,
// Members/SingleTest.SendsOneCommandAndShowsItsVerdict/CutRefused.
INSTANTIATE_TEST_SUITE_P(Members, SingleTest,
                         ::testing::Values(SingleCase{"Cut", "Button16", "Label16", kCut, false,
                                                      "Тест отрезки чека - успешно"},
                                           SingleCase{"CutRefused", "Button16", "Label16", kCut,
                                                      true, "Ошибка теста отрезки чека"},
                                           SingleCase{"Beep", "Button19", "Label25", kBeep, false,
                                                      "Тест звукового сигнала - успешно"},
                                           SingleCase{"BeepRefused", "Button19", "Label25", kBeep,
                                                      true, "Ошибка теста звукового сигнала"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutterBeeperGuiTest, CutterCyclesCountEveryRefusedCut) {
    control("nak-command 45");
    // Item 2 gives three passes. Every cut is refused, so the trace gives three NAK messages,
    // sent(kCut) == 3, the error verdict in Label17 and a failure count of "3" in Label19.
    page().ComboBox4->setCurrentIndex(2);
    page().Edit10->setText("0");
    page().Button17->click();
    EXPECT_EQ(recorder.messages, (Messages{kNakMessage, kNakMessage, kNakMessage}));
    EXPECT_EQ(sent(kCut), 3);
    EXPECT_EQ(page().Label17->text(), "Ошибка теста обрезки чека");
    EXPECT_EQ(page().Label19->text(), "3");
    expectIdle();
}

TEST_F(CutterBeeperGuiTest, TenBeepsGoBackToBackWithAZeroPause) {
    // Item 9, the tenth, gives ten beeps.
    page().ComboBox5->setCurrentIndex(9);
    page().Edit11->setText("0");
    bool sawRunning = false;
    // The callback runs inside the cycle, after the third request. It only passes if the beeper
    // group's controls and the single-shot buttons are disabled, while ComboBox4 of the cutter
    // group stays enabled.
    whenRequestsReach(3, [&] {
        sawRunning = form1().BusyCode == 2 && !page().Button16->isEnabled() &&
                     !page().Button19->isEnabled() && !page().ComboBox5->isEnabled() &&
                     !page().Edit11->isEnabled() && page().ComboBox4->isEnabled();
    });
    // The click returns only when the whole cycle has finished, so the timer measures all ten
    // beeps.
    QElapsedTimer took;
    took.start();
    page().Button18->click();
    EXPECT_EQ(commandsSent(), std::vector<int>(10, kBeep));
    // The page's default pause of 1500 ms would make it 9 * 1500 ms at least.
    EXPECT_LT(took.elapsed(), 8000) << "no pause between the beeps";
    EXPECT_TRUE(sawRunning) << "the buttons and the group's boxes are disabled while it runs";
    EXPECT_EQ(page().Label22->text(), "Тест звукового сигнала - успешно");
    EXPECT_EQ(page().Label24->text(), "0") << "no failures";
    EXPECT_TRUE(recorder.messages.empty());
    expectIdle();
}

// The count comes from the item selected, not from the text: a text that is no item selects
// nothing, also after an item had been chosen, and Enter does not add it to the list.
struct NoCyclesCase {
    const char* name;
    // selected is the index set before any typing; -1 leaves nothing selected.
    int selected;
    // typed is the text entered into the combo's line edit followed by Enter; nullptr skips the
    // typing.
    const char* typed;
};

class NoCyclesTest : public CutterBeeperGuiTest,
                     public ::testing::WithParamInterface<NoCyclesCase> {};

TEST_P(NoCyclesTest, SendNothingAndShowSuccessWithZero) {
    const NoCyclesCase& c = GetParam();
    page().ComboBox4->setCurrentIndex(c.selected);
    if (c.typed) {
        page().ComboBox4->lineEdit()->setText(c.typed);
        // Emitting returnPressed stands in for Enter. The count check below then shows that the
        // typed text was not added as an eleventh item.
        emit page().ComboBox4->lineEdit()->returnPressed();
    }
    page().Edit10->setText("0");
    page().Button17->click();
    EXPECT_EQ(page().ComboBox4->count(), 10);
    // With no item selected the pass count is zero: nothing is sent, and the verdict is still
    // success with "0" failures.
    EXPECT_TRUE(commandsSent().empty());
    EXPECT_EQ(page().Label17->text(), "Тест обрезки чека - успешно");
    EXPECT_EQ(page().Label19->text(), "0");
    expectIdle();
}

INSTANTIATE_TEST_SUITE_P(Selections, NoCyclesTest,
                         ::testing::Values(NoCyclesCase{"NothingSelected", -1, nullptr},
                                           NoCyclesCase{"TypedAfterChoosing", 2, "25"},
                                           NoCyclesCase{"TypedOnly", -1, "25"}),
                         [](const auto& info) { return std::string(info.param.name); });

class PauseRefusedTest : public CutterBeeperGuiTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(PauseRefusedTest, SendsNothingAndGivesTheControlsBack) {
    page().ComboBox4->setCurrentIndex(2);
    page().Edit10->setText(GetParam());
    // The labels are pre-filled, so the test can show that a refused pause clears them instead of
    // leaving old results.
    page().Label17->setText("old");
    page().Label19->setText("9");
    page().Button17->click();
    EXPECT_EQ(recorder.messages, Messages{kPauseRefused});
    // kinds checks that the message is shown as a warning, not only what it says.
    EXPECT_EQ(recorder.kinds, std::vector<MessageKind>{MessageKind::Warning});
    EXPECT_TRUE(commandsSent().empty());
    EXPECT_EQ(page().Label17->text(), "");
    EXPECT_EQ(page().Label19->text(), "");
    expectIdle();
}

// Empty, non-numeric, fractional, negative and out-of-int-range texts are all refused.
// TypedTextName builds each instance name from its text.
INSTANTIATE_TEST_SUITE_P(Pauses, PauseRefusedTest,
                         ::testing::Values("", "abc", "1.5", "-5", "99999999999"),
                         TypedTextName());

}  // namespace
