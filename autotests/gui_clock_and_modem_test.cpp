// Pages "Установка даты-времени и налоги", "Управление параметрами сети" and "Чтение ID_DEV и
// состояние модема" against the virtual printer.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTime>

#include "GuiFixture.h"
#include "PcClock.h"
#include "Windows1251.h"
#include "ui_ClockAndTaxesPage.h"
#include "ui_ModemPage.h"
#include "ui_NetworkPage.h"

namespace {

using Messages = std::vector<std::string>;
// The second message an operation shows when the printer gives no answer; the first is the link's
// own "Таймаут".
const std::string kTimedOut = "Ошибка выполнения команды. Таймаут";

// Each test starts connected to the virtual printer through connectAndStartClean, so the journal
// that sent() reads holds only what the test itself caused.
class ServicePagesTest : public GuiFixture {
  protected:
    void SetUp() override {
        GuiFixture::SetUp();
        connectAndStartClean();
    }
    void TearDown() override {
        // Clears the clock that stopPcClockAt installs, whose lambda reads this fixture's pcNow,
        // before the fixture goes away.
        app::SetPcClock(nullptr);
        GuiFixture::TearDown();
    }

    // Stops the PC clock at `at`; the page is filled as at activation then.
    void stopPcClockAt(const QDateTime& at) {
        // pcNow is set before the clock is installed and the page refilled, so FillDefaults
        // already sees the stopped time. Tests then move pcNow and call RxClock1GetTime to act as
        // a tick.
        pcNow = at;
        app::SetPcClock([this] { return pcNow; });
        ui().TabSheet11->FillDefaults();
    }
    ClockAndTaxesPage& page() { return *ui().TabSheet11; }
    void key(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Only a press is sent; the widgets tested react to the press alone.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(to, &press);
    }
    // A left click in the grid, as the mouse makes it.
    void clickCell(int row, int column) {
        // Item views take mouse events on their viewport, and visualItemRect is in viewport
        // coordinates, so both events go to the viewport at the cell's centre.
        QWidget* viewport = grid()->viewport();
        const QPoint at = grid()->visualItemRect(grid()->item(row, column)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        // A real release reports the released button with no buttons still held, hence LeftButton
        // with NoButton.
        QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    }

    QDateTime pcNow;

    Ui::ClockAndTaxesPage& clock() { return *ui().TabSheet11->ui(); }
    Ui::NetworkPage& network() { return *ui().TabSheet9->ui(); }
    Ui::ModemPage& modem() { return *ui().TabSheet10->ui(); }
    QTableWidget* grid() { return clock().StringGrid1; }
    QString cell(int row, int column) { return grid()->item(row, column)->text(); }

    // Data of every journal entry for `command`, in journal order, turned from Windows-1251 into
    // UTF-8 so it compares with the literals here.
    std::vector<std::string> sent(int command) {
        std::vector<std::string> data;
        for (const auto& entry : printer.journal())
            if (entry.command == command) data.push_back(Windows1251ToUtf8(entry.data));
        return data;
    }
    // Asks the emulator for part of its state through a control command, such as "show network" or
    // "show tape".
    std::string show(const std::string& what) {
        return emulator::RunControlCommand(printer, "show " + what);
    }
};

// --- Date and time ---------------------------------------------------------------------------

TEST_F(ServicePagesTest, SettingTheClockThenReadingItBack) {
    clock().DateEdit3->setDate(QDate(2014, 2, 28));
    clock().Edit39->setText("13:05");
    clock().Button31->click();
    // A set sends command 74 with "W" as well as command 61 carrying the date and time as
    // "dd-mm-yy hh:mm".
    EXPECT_EQ(sent(74), std::vector<std::string>{"W"});
    EXPECT_EQ(sent(61), std::vector<std::string>{"28-02-14 13:05"});
    EXPECT_EQ(recorder.messages, Messages{"Успешно!"});
    // The boxes went back to the PC's clock.
    EXPECT_EQ(clock().DateEdit3->date(), QDate::currentDate());
    EXPECT_EQ(clock().Label59->text(), QDate::currentDate().toString("dd.MM.yy"));
    EXPECT_TRUE(clock().Button31->isEnabled());

    recorder.messages.clear();
    // Reading the clock back fills the boxes with the printer's date and time, here what was just
    // set.
    clock().Button30->click();
    EXPECT_EQ(clock().DateEdit3->date(), QDate(2014, 2, 28));
    EXPECT_EQ(clock().DateEdit3->text(), "28.02.14");
    EXPECT_EQ(clock().Edit39->text(), "13:05");
    EXPECT_EQ(recorder.messages, Messages{"Успешно!"});
    EXPECT_TRUE(clock().Button30->isEnabled());
}

TEST_F(ServicePagesTest, TheBoxesFollowThePcClockUntilEditedOrPicked) {
    stopPcClockAt(QDateTime(QDate(2026, 3, 9), QTime(8, 15, 40)));
    EXPECT_FALSE(page().DateEdited);
    EXPECT_FALSE(page().TimeEdited);  // the page's own fill is no edit
    // 08:15:40 plus 60 s is 08:16:40, so the unedited time box shows "08:16".
    pcNow = pcNow.addSecs(60);
    page().RxClock1GetTime();
    EXPECT_EQ(clock().Edit39->text(), "08:16");
    EXPECT_EQ(clock().DateEdit3->date(), QDate(2026, 3, 9));

    // An edited time box is kept through the tick, while the date box still follows the PC clock
    // to the next day.
    clock().Edit39->setText("00:00");
    EXPECT_TRUE(page().TimeEdited);
    pcNow = pcNow.addDays(1);
    page().RxClock1GetTime();
    EXPECT_EQ(clock().Edit39->text(), "00:00");
    EXPECT_EQ(clock().DateEdit3->date(), QDate(2026, 3, 10));

    // Picking in the calendar counts as an edit of the date, so the tick no longer moves the date
    // box.
    emit clock().DateEdit3->calendarWidget()->clicked(QDate(2015, 3, 1));
    EXPECT_TRUE(page().DateEdited);
    clock().DateEdit3->setDate(QDate(2015, 3, 1));
    page().RxClock1GetTime();
    EXPECT_EQ(clock().DateEdit3->date(), QDate(2015, 3, 1));

    // The PC clock now reads 2026-03-10 08:16:40, hence "08:16"; 120 s later it reads 08:18:40.
    emit clock().RxClock1->clicked();  // the time box follows the clock again
    EXPECT_EQ(clock().Edit39->text(), "08:16");
    EXPECT_FALSE(page().TimeEdited);
    pcNow = pcNow.addSecs(120);
    page().RxClock1GetTime();
    EXPECT_EQ(clock().Edit39->text(), "08:18");
}

// Activation at 23:59:52, no tick before the click 14 s later: date and time come from one
// reading of the PC clock, not the new date beside the old day's time.
TEST_F(ServicePagesTest, ASetBeforeAnyEditSendsOneReadingOfThePcClock) {
    stopPcClockAt(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 52)));
    // 23:59:52 plus 14 s is 2027-01-01 00:00:06, sent as "01-01-27 00:00".
    pcNow = pcNow.addSecs(14);
    clock().Button31->click();
    EXPECT_EQ(sent(61), std::vector<std::string>{"01-01-27 00:00"});
    EXPECT_EQ(recorder.messages, Messages{"Успешно!"});
    EXPECT_EQ(clock().Label59->text(), "01.01.27");
}

// What was read stays shown through the ticks; a set still sends the PC clock unless a person
// edited a box, and then what was typed goes out.
TEST_F(ServicePagesTest, ThePrintersClockStaysShownUntilEditedOrSet) {
    stopPcClockAt(QDateTime(QDate(2026, 12, 12), QTime(15, 30, 0)));
    clock().DateEdit3->setDate(QDate(2014, 2, 28));
    clock().Edit39->setText("13:05");
    // Set with typed values, then read: the boxes show the printer's clock and the tick leaves
    // them alone.
    clock().Button31->click();
    clock().Button30->click();
    page().RxClock1GetTime();
    EXPECT_EQ(clock().DateEdit3->text(), "28.02.14");
    EXPECT_EQ(clock().Edit39->text(), "13:05");

    // No box was edited since the read, so this set sends the stopped PC clock, 12-12-26 15:30.
    clock().Button31->click();
    clock().Button30->click();
    clock().Edit39->setText("07:07");
    pcNow = pcNow.addDays(1);
    page().RxClock1GetTime();  // the date box follows the PC clock again
    EXPECT_EQ(clock().DateEdit3->text(), "13.12.26");
    EXPECT_EQ(clock().Edit39->text(), "07:07");
    clock().Button31->click();
    EXPECT_EQ(sent(61), (std::vector<std::string>{"28-02-14 13:05", "12-12-26 15:30",
                                                  "13-12-26 07:07"}));
    // Three sets and two reads, each ending in "Успешно!".
    EXPECT_EQ(recorder.messages, Messages(5, "Успешно!"));
}

// F4 and Alt+Down open the calendar; a date chosen there with the arrow keys is not put back
// by the tick and is what a set sends.
TEST_F(ServicePagesTest, TheCalendarOpensFromTheKeysAndKeepsTheChosenDate) {
    stopPcClockAt(QDateTime(QDate(2026, 12, 12), QTime(15, 30, 0)));
    ui().PageControl1->setCurrentWidget(ui().TabSheet11);
    QCalendarWidget* calendar = clock().DateEdit3->calendarWidget();
    auto* days = calendar->findChild<QWidget*>("qt_calendar_calendarview");
    ASSERT_TRUE(days);
    for (const auto& [opener, modifiers] :
         {std::pair{Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}}) {
        key(clock().DateEdit3, opener, modifiers);
        ASSERT_TRUE(calendar->isVisible()) << opener;
        key(days, Qt::Key_Right);
        // A tick while the calendar is open leaves the date chosen there.
        page().RxClock1GetTime();
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 13));
        key(days, Qt::Key_Return);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(clock().DateEdit3->date(), QDate(2026, 12, 13));
        page().RxClock1GetTime();
        EXPECT_EQ(clock().DateEdit3->date(), QDate(2026, 12, 13));
        // After a set the boxes go back to the PC's date, so the second opener starts again from
        // the 12th and the right arrow gives the 13th once more.
        clock().Button31->click();
    }
    EXPECT_EQ(sent(61), (std::vector<std::string>{"13-12-26 15:30", "13-12-26 15:30"}));
}

TEST_F(ServicePagesTest, TypedKeysDoNotChangeTheDate) {
    stopPcClockAt(QDateTime(QDate(2014, 2, 28), QTime(9, 0)));
    // Up, Down and a typed digit, sent to the date box itself, neither change the date nor mark it
    // edited.
    for (const auto& [key, text] : {std::pair{Qt::Key_Up, QString()}, {Qt::Key_Down, QString()},
                                    {Qt::Key_1, QString("1")}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(clock().DateEdit3, &press);
    }
    EXPECT_EQ(clock().DateEdit3->date(), QDate(2014, 2, 28));
    EXPECT_FALSE(ui().TabSheet11->DateEdited);
}

TEST_F(ServicePagesTest, NoAnswerToReadingTheClock) {
    // With two requests unanswered, both timeouts show, then the clock's own error; the typed time
    // stays and both buttons are enabled again.
    control("silent 2");  // the status request first: its message shows, it does not count
    clock().Edit39->setText("11:11");
    clock().Button30->click();
    EXPECT_EQ(recorder.messages,
              (Messages{"Таймаут", "Таймаут", "Ошибка установки времени -\n повторите !"}));
    EXPECT_EQ(clock().Edit39->text(), "11:11");
    EXPECT_TRUE(clock().Button30->isEnabled());
    EXPECT_TRUE(clock().Button31->isEnabled());
}

// --- Tax rates -------------------------------------------------------------------------------

TEST_F(ServicePagesTest, TheStartGridSetsMask1111) {
    clock().Button33->click();
    // The start grid has all four rows allowed, hence mask 1111, with 20.00 as the only non-zero
    // rate.
    EXPECT_EQ(sent(83), std::vector<std::string>{"7419,2,1111,20.00,0.00,0.00,0.00"});
    EXPECT_EQ(recorder.messages, Messages{"Успешно!"});
}

TEST_F(ServicePagesTest, ActionCellsOfRowsOneToFourToggle) {
    // Making an action cell of rows one to four current toggles it; the rate cells of those rows
    // are editable.
    grid()->setCurrentCell(2, 3);
    EXPECT_EQ(cell(2, 3), "Запрещён");
    EXPECT_EQ(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    grid()->setCurrentCell(2, 2);
    EXPECT_NE(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Row five is fixed: its action stays "Разрешён" and its rate cell takes no edits.
    grid()->setCurrentCell(5, 3);
    EXPECT_EQ(cell(5, 3), "Разрешён");
    grid()->setCurrentCell(5, 2);
    EXPECT_EQ(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    grid()->setCurrentCell(4, 3);
    grid()->setCurrentCell(1, 3);
    // Row four was toggled off by the first visit and on by this one; row one is now off, and row
    // three was never touched.
    grid()->setCurrentCell(4, 3);  // and back on
    EXPECT_EQ(cell(4, 3), "Разрешён");
    EXPECT_EQ(cell(1, 3), "Запрещён");

    grid()->item(3, 2)->setText("7.50");
    clock().Button33->click();
    // Rows one and two off, three and four on give mask 0011, and the rate typed in row three
    // fills the third rate place.
    EXPECT_EQ(sent(83), std::vector<std::string>{"7419,2,0011,20.00,0.00,7.50,0.00"});
}

// One toggle per click on an "Action" cell, selected before or not; the keys toggle the cell
// they move onto once.
TEST_F(ServicePagesTest, EachClickOnAnActionCellTogglesItOnce) {
    ui().PageControl1->setCurrentWidget(ui().TabSheet11);
    QApplication::processEvents();
    // The first click makes the cell current and toggles it once, not twice; further clicks on the
    // current cell toggle it again.
    clickCell(2, 3);
    EXPECT_EQ(cell(2, 3), "Запрещён");
    clickCell(2, 3);
    EXPECT_EQ(cell(2, 3), "Разрешён");
    clickCell(2, 3);
    EXPECT_EQ(cell(2, 3), "Запрещён");
    // Moving down toggles only the cell moved onto; the one left keeps its state.
    key(grid(), Qt::Key_Down);
    EXPECT_EQ(cell(3, 3), "Запрещён");
    EXPECT_EQ(cell(2, 3), "Запрещён");
    clickCell(5, 3);
    clickCell(5, 3);
    EXPECT_EQ(cell(5, 3), "Разрешён");
    // Clicks on a rate cell leave that row's action unchanged.
    clickCell(1, 2);
    clickCell(1, 2);
    EXPECT_EQ(cell(1, 3), "Разрешён");
}

TEST_F(ServicePagesTest, ARateWithoutAPointSendsNothing) {
    grid()->item(1, 2)->setText("20");
    // "20" has no decimal point, so the set is refused before anything is sent.
    clock().Button33->click();
    EXPECT_TRUE(sent(83).empty());
    EXPECT_EQ(recorder.messages, Messages{"Десятичная точка отсутствует!"});
}

TEST_F(ServicePagesTest, ReadingTheRates) {
    changePrinter([](emulator::PrinterState& s) {
        s.taxMask = "1100";
        s.taxRates = {20.0, 7.0, 0.0, 0.0};
    });
    clock().Button36->click();
    // Reading the rates sends command 83 with empty data.
    EXPECT_EQ(sent(83), std::vector<std::string>{""});
    EXPECT_EQ(cell(1, 3), "Разрешён");
    EXPECT_EQ(cell(2, 2), "7.00");
    EXPECT_EQ(cell(2, 3), "Разрешён");
    EXPECT_EQ(cell(3, 3), "Запрещён");
    EXPECT_EQ(cell(4, 3), "Запрещён");
    // Row five shows "UnTaxed" in place of a rate.
    EXPECT_EQ(cell(5, 2), "UnTaxed");
    EXPECT_EQ(recorder.messages, Messages{"Успешно!"});
}

// --- Network settings ------------------------------------------------------------------------

TEST_F(ServicePagesTest, WrittenSettingsReadBackEqual) {
    const QStringList typed = {"192.168.0.7", "255.255.0.0", "192.168.0.1", "10.1.2.3",
                               "8080",        "1440",        "3600"};
    QLineEdit* boxes[] = {network().Edit27, network().Edit28, network().Edit29, network().Edit30,
                          network().Edit31, network().Edit33, network().Edit34};
    for (int i = 0; i < 7; ++i) boxes[i]->setText(typed[i]);
    network().CheckBox7->setChecked(false);
    network().Button27->click();
    EXPECT_EQ(sent(36),
              std::vector<std::string>{"0,C0A80007,FFFF0000,C0A80001,0A010203,901F,A005,100E"});
    EXPECT_EQ(show("network"), "0,C0A80007,FFFF0000,C0A80001,0A010203,901F,A005,100E\n");

    // The boxes are emptied and DHCP set the other way, so only the read can bring the typed
    // values back.
    for (QLineEdit* box : boxes) box->clear();
    network().CheckBox7->setChecked(true);
    network().Button26->click();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(boxes[i]->text(), typed[i]);
    EXPECT_FALSE(network().CheckBox7->isChecked());
    EXPECT_EQ(recorder.messages, (Messages{"Успешно!", "Успешно!"}));
}

TEST_F(ServicePagesTest, TheBoxesTakeAtMostTheirLength) {
    // Fifteen characters hold the longest dotted address, five the largest port.
    EXPECT_EQ(network().Edit27->maxLength(), 15);
    EXPECT_EQ(network().Edit31->maxLength(), 5);
    EXPECT_EQ(network().Edit33->toolTip(), "В минутах, не более 1440");
    EXPECT_EQ(network().Edit34->toolTip(), "В секундах, не более 3600");
}

TEST_F(ServicePagesTest, AnAddressOfThreePartsIsRefused) {
    network().Edit27->setText("1.2.3");
    network().Button27->click();
    EXPECT_TRUE(sent(36).empty());
    EXPECT_EQ(recorder.messages, Messages{"Некорректный IP-адрес. Ошибка!"});
}

TEST_F(ServicePagesTest, AWrongNetworkAnswerStopsTheReading) {
    control("network 1,C0A80164,ffffff00,C0A80101,0A000001,5000,A005,100E");
    network().Button26->click();
    EXPECT_EQ(network().Edit27->text(), "192.168.1.100");
    EXPECT_EQ(network().Edit28->text(), "");
    EXPECT_TRUE(network().CheckBox7->isChecked());
    EXPECT_EQ(recorder.messages,
              Messages{"Информация переданная регистратором неверна. Чтение данных остановлено."});
}

TEST_F(ServicePagesTest, NoAnswerToReadingTheNetwork) {
    control("silent 1");
    network().Button26->click();
    EXPECT_EQ(recorder.messages, (Messages{"Таймаут", kTimedOut}));
    EXPECT_EQ(network().Edit27->text(), "");
}

TEST_F(ServicePagesTest, PrintingTheModemReport) {
    // Command 108 with "1" prints the modem report on the tape without any message.
    network().Button37->click();
    EXPECT_EQ(sent(108), std::vector<std::string>{"1"});
    EXPECT_NE(show("tape").find("ЗВІТ МОДЕМА"), std::string::npos);
    EXPECT_TRUE(recorder.messages.empty());
}

// --- Modem state and ID_DEV ------------------------------------------------------------------

TEST_F(ServicePagesTest, TheStateReportWithoutAndWithPrinting) {
    control("modem state 0C");
    // Without CheckBox8 only the state is requested ("0") and nothing is printed; the state fills
    // the check boxes and the read-only date and time boxes.
    modem().Button28->click();
    EXPECT_EQ(sent(108), std::vector<std::string>{"0"});
    std::vector<std::string> checked;
    for (QCheckBox* box : modem().ModemReportGroup->findChildren<QCheckBox*>())
        if (box->isChecked()) checked.push_back(box->text().toStdString());
    EXPECT_EQ(checked, (std::vector<std::string>{"Блокировка по неотправке док. 72 час",
                                                 "ID_DEV установлен"}));
    EXPECT_EQ(modem().Edit32->text(), "01-12-26");
    EXPECT_EQ(modem().Edit35->text(), "09:30");
    EXPECT_EQ(modem().Edit36->text(), "15-03-24");
    EXPECT_EQ(modem().Edit37->text(), "11:45");
    EXPECT_TRUE(modem().Edit32->isReadOnly());
    EXPECT_EQ(show("tape"), "");

    // With CheckBox8 checked a second request, "1", prints the report holding the state.
    modem().CheckBox8->setChecked(true);
    modem().Button28->click();
    EXPECT_EQ(sent(108), (std::vector<std::string>{"0", "1"}));
    EXPECT_NE(show("tape").find("ЗВІТ МОДЕМА 0C"), std::string::npos);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ServicePagesTest, AFailedStateReportKeepsWhatWasShown) {
    control("modem state 80");
    modem().Button28->click();
    // The state 01 set before the NAK never reaches the boxes: those from the state 80 read stay
    // as shown.
    control("modem state 01");
    control("nak 3");
    modem().Button28->click();
    EXPECT_TRUE(modem().CheckBox16->isChecked());
    EXPECT_FALSE(modem().CheckBox9->isChecked());
    EXPECT_EQ(recorder.messages, Messages{"Ошибка приема команды"});
}

TEST_F(ServicePagesTest, IdDevInDecimalAndHexadecimal) {
    modem().Button29->click();
    // 305419896 is 0x12345678.
    EXPECT_EQ(modem().Edit38->text(), "305419896");
    EXPECT_EQ(modem().Label55->text(), "Значение ID_DEV (Hex): 12345678");
    // -1 shows as FFFFFFFF, its 32-bit two's complement.
    control("id-dev -1");
    modem().Button29->click();
    EXPECT_EQ(modem().Label55->text(), "Значение ID_DEV (Hex): FFFFFFFF");
    EXPECT_EQ(recorder.messages, (Messages{"Успешно!", "Успешно!"}));

    recorder.messages.clear();
    // An answer that is no whole number is shown as given in the decimal box, the hex label keeps
    // its last value, and an error is reported.
    control("id-dev 12AB");
    modem().Button29->click();
    EXPECT_EQ(modem().Edit38->text(), "12AB");
    EXPECT_EQ(modem().Label55->text(), "Значение ID_DEV (Hex): FFFFFFFF");
    EXPECT_EQ(recorder.messages,
              Messages{"Значение ID_DEV «12AB», переданное регистратором, не является целым "
                       "числом. Ошибка!"});
}

TEST_F(ServicePagesTest, NoAnswerToIdDev) {
    // One unanswered request leaves the ID_DEV box empty after both timeout messages.
    control("silent 1");
    modem().Button29->click();
    EXPECT_EQ(recorder.messages, (Messages{"Таймаут", kTimedOut}));
    EXPECT_EQ(modem().Edit38->text(), "");
}

}  // namespace
