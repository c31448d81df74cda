// A printer line that goes away while the window works: one message, the window disconnected,
// a running test stopped, and connecting again once the printer is back.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "GuiFixture.h"
#include "ui_EndurancePage.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

class PortLossGuiTest : public GuiFixture {
  protected:
    void SetUp() override {
        GuiFixture::SetUp();
        connectToPrinter();
        port = printer.path();
        ASSERT_EQ(ui().Shape1->brushColor(), kGreen);
    }

    // The one message the loss brings, naming the port as the user gave it.
    void expectToldOnceAndDisconnected() {
        ASSERT_EQ(recorder.messages.size(), 1u) << recorder.messages.back();
        EXPECT_EQ(recorder.messages[0].rfind(
                      "Потеряна связь с регистратором: порт " + port + " недоступен", 0),
                  0u)
            << recorder.messages[0];
        EXPECT_EQ(recorder.kinds[0], MessageKind::Warning);
        EXPECT_EQ(ui().Shape1->brushColor(), kRed);
        EXPECT_EQ(ui().Button2->text(), "Подключить");
        EXPECT_FALSE(ui().PageControl1->isEnabled());
        EXPECT_TRUE(ui().ComboBox1->isEnabled());
        EXPECT_FALSE(Link().port) << "the port is closed";
    }

    // The printer is back on a new line: connecting again works without restarting the tool.
    void expectReconnectAfterReplug() {
        ASSERT_TRUE(printer.replug()) << printer.error();
        recorder.messages.clear();
        connectToPrinter();
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_EQ(ui().Shape1->brushColor(), kGreen);
        EXPECT_TRUE(ui().PageControl1->isEnabled());
        ui().PageControl1->setCurrentWidget(ui().TabSheet1);
        ui().PageControl1->setCurrentWidget(ui().TabSheet4);
        EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front();
        EXPECT_FALSE(ui().TabSheet4->findChild<QLineEdit*>("Edit15")->text().isEmpty());
    }

    // Pulls the line out while the printer works on the first request with this command code.
    void hangUpAtCommand(int command) {
        printer.setRequestObserver([this, command](const emulator::JournalEntry& request) {
            if (request.command != command) return;
            // The observer runs on the printer's own thread, which the hang-up stops.
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    printer.setRequestObserver(nullptr);
                    control("hangup");
                },
                Qt::QueuedConnection);
        });
    }

    Ui::EndurancePage& page() { return *ui().TabSheet1->ui(); }

    std::string port;
};

TEST_F(PortLossGuiTest, ARunningTestStopsWithOneMessageAndTheToolConnectsAgain) {
    page().Edit1->setText("0");
    ui().TabSheet1->setTimerWaitMs(0);
    hangUpAtCommand(71);  // sub-test 2, printing the diagnostics
    page().Button3->click();
    expectToldOnceAndDisconnected();
    const QStringList log = page().RichEdit1->toPlainText().split('\n');
    EXPECT_EQ(log.last(), "Тест остановлен");
    EXPECT_TRUE(log.filter("Ошибка").size() <= 2) << log.join('\n').toStdString();
    EXPECT_EQ(form1().BusyCode, 0);
    EXPECT_FALSE(form1().StopRequested) << "taken by the checkpoint that stopped the run";

    expectReconnectAfterReplug();
    EXPECT_FALSE(page().Button3->isEnabled()) << "as after any stop caused by disconnecting";
    page().Button4->click();
    EXPECT_TRUE(page().Button3->isEnabled());
}

TEST_F(PortLossGuiTest, APageQueryOnALostLineShowsOnlyTheLoss) {
    control("hangup");
    ui().PageControl1->setCurrentWidget(ui().TabSheet4);
    expectToldOnceAndDisconnected();
    expectReconnectAfterReplug();
}

TEST_F(PortLossGuiTest, ASilentPrinterIsNoLostPort) {
    control("silent 1");
    ui().PageControl1->setCurrentWidget(ui().TabSheet4);
    EXPECT_EQ(recorder.messages,
              (std::vector<std::string>{"Таймаут", "Ошибка получения информации"}));
    EXPECT_EQ(ui().Shape1->brushColor(), kGreen);
    EXPECT_TRUE(ui().PageControl1->isEnabled());
}

}  // namespace
