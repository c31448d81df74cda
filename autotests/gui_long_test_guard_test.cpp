// One long test at a time: a start clicked while another long test lets events through is
// refused with a message and sends nothing.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <set>

#include "ShortTestsFixture.h"
#include "ui_CutterBeeperPage.h"
#include "ui_EndurancePage.h"

namespace {

using Messages = std::vector<std::string>;

// Each row names the page and the start button of the second long test, which is clicked while the
// display test runs.
struct SecondStart {
    const char* name;
    const char* page;
    const char* button;
};

class LongTestGuardTest : public ShortTestsFixture,
                          public ::testing::WithParamInterface<SecondStart> {
  protected:
    QWidget* pageNamed(const char* name) { return find(windows->Form1.get(), name); }
};

TEST_P(LongTestGuardTest, ASecondLongTestIsRefusedWhileTheDisplayTestRuns) {
    const SecondStart& second = GetParam();
    // Item 0 and zero pauses mean that a second start which got through would send its commands at
    // once and be caught below.
    ui().TabSheet7->ui()->ComboBox4->setCurrentIndex(0);
    ui().TabSheet7->ui()->ComboBox5->setCurrentIndex(0);
    ui().TabSheet7->ui()->Edit10->setText("0");
    ui().TabSheet7->ui()->Edit11->setText("0");
    // By the fifth request, the display test started with Button7 is running. The callback presses
    // the second start, which must be refused with a warning, then stops the display test with
    // Button11.
    whenRequestsReach(5, [&] {
        click(pageNamed(second.page), second.button);
        click(ui().TabSheet2, "Button11");
    });
    click(ui().TabSheet2, "Button7");
    EXPECT_EQ(recorder.messages, (Messages{LongTestRunningText(), "Тест остановлен"}));
    EXPECT_EQ(recorder.kinds.front(), MessageKind::Warning);
    EXPECT_NE(recorder.messages.front().find("тест индикаторов клиента"), std::string::npos)
        << "the message names the running test";
    EXPECT_NE(recorder.messages.front().find("«Стоп» на странице «Индикаторы клиента»"),
              std::string::npos)
        << "and how to end it";
    const std::set<int> displayCommands{33, 35, 47, 100};
    // Every command sent must come from the display test's set. A cut, beep, print or endurance
    // command would show that the second start got through.
    for (int code : commandsSent()) EXPECT_TRUE(displayCommands.count(code)) << "command " << code;
    EXPECT_FALSE(form1().LongTestRunning);
    EXPECT_EQ(form1().BusyCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, LongTestGuardTest,
                         ::testing::Values(SecondStart{"CutterCycles", "TabSheet7", "Button17"},
                                           SecondStart{"BeeperCycles", "TabSheet7", "Button18"},
                                           SecondStart{"PrintTest", "TabSheet5", "Button12"},
                                           SecondStart{"Endurance", "TabSheet1", "Button3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Стоп" gives "Старт" back before the run has reached its checkpoint: a "Старт" handled there
// must not begin a second run inside the first.
TEST_F(ShortTestsFixture, StopAndStartAtOneCheckpointRunOnlyOnce) {
    Ui::EndurancePage& endurance = *ui().TabSheet1->ui();
    endurance.Edit1->setText("0");
    endurance.CheckBox1->setChecked(true);
    ui().TabSheet1->setTimerWaitMs(0);
    // At request 15, Stop and then Start are pressed inside the running test's event handling.
    // That Start must be refused with one warning, and the log header must appear only once.
    whenRequestsReach(15, [&] {
        endurance.Button4->click();
        endurance.Button3->click();
    });
    endurance.Button3->click();
    const QStringList log = endurance.RichEdit1->toPlainText().split('\n');
    EXPECT_EQ(log.count("Тест Velkor VK4410T"), 1);
    EXPECT_EQ(log.last(), "Тест остановлен");
    EXPECT_EQ(recorder.messages, Messages{LongTestRunningText()});
    EXPECT_FALSE(form1().LongTestRunning);
    EXPECT_EQ(form1().BusyCode, 0);
}

}  // namespace
