// One operation at a time: clicks made while a handler runs reach the window as a person's clicks
// do (posted, handled at the handler's next event point). Where the handler waits for the printer
// or runs a short operation, they do nothing, now and later; "Отключить" and closing the window
// end the print test and the cutter and beeper cycles.

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "Reports.h"
#include "ShortTestsFixture.h"
#include "ui_CashiersPage.h"
#include "ui_CutterBeeperPage.h"
#include "ui_EndurancePage.h"
#include "ui_ExtraFunctionsPage.h"

namespace {

using Messages = std::vector<std::string>;

class OneOperationTest : public ShortTestsFixture {
  protected:
    // A click (or a double click) as the window system hands it on: press and release posted to
    // the button, handled wherever the window next handles its events.
    static void postClick(QWidget* button, bool twice = false) {
        const QPointF at = QRectF(button->rect()).center();
        const QPointF global = button->mapToGlobal(at);
        auto post = [&](QEvent::Type type, Qt::MouseButtons held) {
            QCoreApplication::postEvent(
                button, new QMouseEvent(type, at, global, Qt::LeftButton, held, Qt::NoModifier));
        };
        post(QEvent::MouseButtonPress, Qt::LeftButton);
        post(QEvent::MouseButtonRelease, Qt::NoButton);
        if (!twice) return;
        post(QEvent::MouseButtonDblClick, Qt::LeftButton);
        post(QEvent::MouseButtonRelease, Qt::NoButton);
    }

    // Lets anything still queued or held reach the windows, as the event loop would.
    static void settle() {
        for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
    }

    bool anyMessageHolds(const char* text) const {
        for (const std::string& message : recorder.messages)
            if (message.find(text) != std::string::npos) return true;
        return false;
    }

    Ui::EndurancePage& endurance() { return *ui().TabSheet1->ui(); }
};

// A Z report is fiscal and cannot be undone: a double click on "Выполнить" while the printer
// prints it, answered after 0.8 s or kept waiting with SYN for 4.4 s, prints no second one.
struct ZReportWait {
    const char* name;
    const char* control;
    int clickAfterMs;
};

class ZReportWaitTest : public OneOperationTest,
                        public ::testing::WithParamInterface<ZReportWait> {};

TEST_P(ZReportWaitTest, ADoubleClickDuringTheWaitPrintsOneZReport) {
    Ui::ExtraFunctionsPage& extra = *ui().TabSheet5->ui();
    ui().PageControl1->setCurrentWidget(ui().TabSheet5);
    extra.ComboBox10->setCurrentIndex(kZReport);
    control(GetParam().control);
    QTimer::singleShot(GetParam().clickAfterMs, [&] { postClick(extra.Button14, true); });
    extra.Button14->click();
    settle();
    EXPECT_EQ(sent(69), 1);
    EXPECT_EQ(recorder.messages, Messages{"Отчет - успешно"});
    EXPECT_EQ(form1().BusyCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Waits, ZReportWaitTest,
                         ::testing::Values(ZReportWait{"AnsweredAfter800Ms", "slow 800", 300},
                                           ZReportWait{"SynFor4400Ms", "syn 4.4", 3500}),
                         [](const auto& info) { return std::string(info.param.name); });

// A click on "Прочитать" of the cashiers page while the printer keeps the endurance run's
// exchange waiting with SYN for over 3 s reads nothing, now or later: no exchange of the run is
// refused as busy and no step that succeeded is logged as failed.
TEST_F(OneOperationTest, AReadClickedDuringALongSynWaitOfTheEnduranceRunDoesNothing) {
    endurance().Edit1->setText("0");
    endurance().CheckBox1->setChecked(true);
    ui().TabSheet1->setTimerWaitMs(0);
    ui().PageControl1->setCurrentWidget(ui().TabSheet12);
    control("syn 4");
    QTimer::singleShot(3400, [&] { postClick(ui().TabSheet12->ui()->Button34); });
    // The header, the clock and the diagnostics are through: enough exchanges for a held click
    // to have come back.
    whenRequestsReach(20, [&] { endurance().Button4->click(); });
    endurance().Button3->click();
    settle();
    EXPECT_EQ(sent(112), 0);
    EXPECT_FALSE(anyMessageHolds("Ошибка")) << recorder.messages.front();
    const QStringList log = endurance().RichEdit1->toPlainText().split('\n');
    for (const QString& line : log) EXPECT_FALSE(line.startsWith("Ошибка")) << line.toStdString();
    EXPECT_EQ(log.last(), "Тест остановлен");
    EXPECT_EQ(terminations, 0) << "every header line was taken";
}

// "Старт" clicked while disabled during a pause, then "Стоп": the run stops, and the click on
// "Старт" is not handed on once "Стоп" has enabled it.
TEST_F(OneOperationTest, ADisabledStartClickedDuringAPauseIsNotReplayedAfterStop) {
    endurance().Edit1->setText("1500");
    endurance().CheckBox1->setChecked(true);
    ui().TabSheet1->setTimerWaitMs(0);
    // The clock is set and logged: the run pauses.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!endurance().RichEdit1->toPlainText().contains("Установка времени - успешно")) return;
        poll.stop();
        postClick(endurance().Button3);
        postClick(endurance().Button4);
    });
    poll.start(5);
    endurance().Button3->click();
    settle();
    EXPECT_EQ(endurance().RichEdit1->toPlainText().split('\n').last(), "Тест остановлен");
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front();
    EXPECT_TRUE(endurance().Button3->isEnabled());
    EXPECT_EQ(form1().BusyCode, 0);
}

// "Отключить" and closing the window end the print test before its next line and the cutter and
// beeper cycles after the running cycle.
struct EndedTest {
    const char* name;
    const char* page;
    const char* button;
    int command;   // the command the test repeats
    bool closing;  // closing the window, or "Отключить"
    const char* message;
};

class EndedTestTest : public OneOperationTest, public ::testing::WithParamInterface<EndedTest> {
  protected:
    void SetUp() override {
        OneOperationTest::SetUp();
        ui().TabSheet5->ui()->Edit7->setText("100000");
        ui().TabSheet7->ui()->ComboBox4->setCurrentIndex(9);
        ui().TabSheet7->ui()->ComboBox5->setCurrentIndex(9);
        ui().TabSheet7->ui()->Edit10->setText("0");
        ui().TabSheet7->ui()->Edit11->setText("0");
    }
};

TEST_P(EndedTestTest, EndsAtTheNextLineOrCycle) {
    const EndedTest& c = GetParam();
    whenRequestsReach(4, [&] {
        if (c.closing)
            form1().close();
        else
            ui().Button2->click();
    });
    click(find(windows->Form1.get(), c.page), c.button);
    EXPECT_LT(sent(c.command), 9);
    EXPECT_EQ(sent(39), 0) << "nothing is sent after the stop";
    ASSERT_FALSE(recorder.messages.empty());
    EXPECT_EQ(recorder.messages.back(), c.message);
    EXPECT_EQ(form1().BusyCode, 0);
    EXPECT_FALSE(form1().LongTestRunning);
    EXPECT_FALSE(form1().StopRequested);
}

const char* const kPrintStopped =
    "Тест остановлен.\nНефискальный чек остался открытым: его закроет «Аннулировать чек».";

INSTANTIATE_TEST_SUITE_P(
    Tests, EndedTestTest,
    ::testing::Values(
        EndedTest{"PrintByDisconnecting", "TabSheet5", "Button12", 42, false, kPrintStopped},
        EndedTest{"PrintByClosing", "TabSheet5", "Button12", 42, true, kPrintStopped},
        EndedTest{"CutterByDisconnecting", "TabSheet7", "Button17", 45, false, "Тест остановлен"},
        EndedTest{"BeeperByClosing", "TabSheet7", "Button18", 80, true, "Тест остановлен"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
