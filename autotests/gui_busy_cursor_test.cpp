// The wait cursor while a handler waits for the printer, and the normal one in message boxes.

#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>

#include "GuiFixture.h"
#include "ui_EndurancePage.h"

namespace {

enum class Seen { Normal, Wait };

Seen CursorNow() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor ? Seen::Wait : Seen::Normal;
}

// Lets the main event loop go idle for a moment, as after a handler has returned.
void IdleFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

class BusyCursorTest : public GuiFixture {
  protected:
    BusyCursorTest() { silenceTakesItsTime = true; }  // the wait cursor over the five seconds

    void SetUp() override {
        GuiFixture::SetUp();
        app::InstallMessageBoxes();  // the real boxes: their cursor is what is tested
        connectToPrinter();
        IdleFor(20);
        page().Edit1->setText("0");
        page().CheckBox1->setChecked(true);
        ui().TabSheet1->setTimerWaitMs(0);
    }

    Ui::EndurancePage& page() { return *ui().TabSheet1->ui(); }
};

TEST_F(BusyCursorTest, WaitCursorForTheWholeRunNormalInItsMessageBox) {
    control("nak-command 71");  // sub-test 2 fails: one box in the middle of the run
    std::vector<Seen> beforeBox, afterBox;
    std::vector<Seen>* samples = &beforeBox;
    Seen inBox = Seen::Wait;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!QApplication::activeModalWidget()) samples->push_back(CursorNow());
    });
    sampler.start(5);
    whenModalOpens([&](QWidget* modal) {
        inBox = CursorNow();
        samples = &afterBox;
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), "Ошибка приема команды");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Ok)->click();
        QTimer::singleShot(300, [this] { page().Button4->click(); });  // enough seen
    });
    EXPECT_EQ(CursorNow(), Seen::Normal);
    page().Button3->click();
    sampler.stop();
    EXPECT_EQ(inBox, Seen::Normal);
    ASSERT_FALSE(beforeBox.empty());
    ASSERT_FALSE(afterBox.empty());
    EXPECT_EQ(std::count(beforeBox.begin(), beforeBox.end(), Seen::Normal), 0) << "no flicker";
    EXPECT_EQ(std::count(afterBox.begin(), afterBox.end(), Seen::Normal), 0)
        << "the wait cursor is back after the box";
    IdleFor(20);
    EXPECT_EQ(CursorNow(), Seen::Normal) << "the handler has returned";
}

TEST_F(BusyCursorTest, ConnectingToASilentPrinterShowsTheWaitCursorThenTheBox) {
    ui().Button2->click();  // disconnect
    control("silent 1");
    std::vector<Seen> samples;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!QApplication::activeModalWidget()) samples.push_back(CursorNow());
    });
    sampler.start(50);
    std::vector<Seen> inBoxes;
    std::function<void(QWidget*)> closeBox = [&](QWidget* modal) {
        inBoxes.push_back(CursorNow());
        modal->close();
        if (inBoxes.size() < 2) whenModalOpens(closeBox);
    };
    whenModalOpens(closeBox);
    connectToPrinter();
    sampler.stop();
    EXPECT_EQ(inBoxes, (std::vector<Seen>{Seen::Normal, Seen::Normal}))
        << "\"Таймаут\" and \"Ошибка получения информации\"";
    EXPECT_GE(std::count(samples.begin(), samples.end(), Seen::Wait), 20) << "five seconds of wait";
    IdleFor(20);
    EXPECT_EQ(CursorNow(), Seen::Normal);
}

}  // namespace
