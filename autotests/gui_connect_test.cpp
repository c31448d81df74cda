// The main window: start-up, connecting and disconnecting, the general information page.

#include <fcntl.h>
#include <sys/file.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "GuiFixture.h"
#include "ProgramInfo.h"
#include "ScratchFolder.h"
#include "ui_CashDrawerPage.h"
#include "ui_EndurancePage.h"
#include "ui_GeneralInfoPage.h"
#include "ui_PasswordsPage.h"

namespace {

using Messages = std::vector<std::string>;

// Drives the main window through the GuiFixture harness against a virtual printer. The tests cover
// the disconnected start-up state, the connect and disconnect toggle on Button2 with Shape1
// turning from red to green, how the pass-through setting follows the printer's switches, how
// failures to open a port are reported, the port list built from a scratch dev tree, and the
// general information page refilling on each visit. recorder.messages collects every message
// shown, so an empty list means no message appeared.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// Adds nothing to GuiFixture and only gives the main-window tests their own suite name.
class MainWindowTest : public GuiFixture {};

// Before any connection the page control is disabled, so no page can send commands, while the port
// box already lists COM1 to COM50 with COM1 picked.
TEST_F(MainWindowTest, StartsDisconnectedWithItsDefaults) {
    EXPECT_FALSE(ui().PageControl1->isEnabled());
    EXPECT_EQ(ui().PageControl1->currentWidget(), ui().TabSheet1);
    // Asserted rather than expected, so the two item checks below run only on a list of exactly 50
    // entries.
    ASSERT_EQ(ui().ComboBox1->count(), 50);
    EXPECT_EQ(ui().ComboBox1->itemText(0), "COM1");
    EXPECT_EQ(ui().ComboBox1->itemText(49), "COM50");
    EXPECT_EQ(ui().ComboBox1->currentText(), "COM1");
    EXPECT_EQ(ui().ComboBox3->currentText(), "19200 бод");
    // Button25 starts disabled; the disconnect half of ConnectingAndDisconnecting shows it staying
    // enabled once a connection has succeeded.
    EXPECT_FALSE(ui().Button25->isEnabled());
    EXPECT_EQ(ui().Button2->text(), "Подключить");
    EXPECT_EQ(ui().Shape1->brushColor(), kRed);
    EXPECT_EQ(ui().TabSheet8->ui()->ComboBox8->currentText(), "Оператор 1");
    EXPECT_EQ(ui().TabSheet8->ui()->Edit22->text(), "7419");
    // The date label holds today's date as two-digit day, month and year, computed at the moment
    // of the check.
    EXPECT_EQ(find<QLabel>(ui().TabSheet11, "Label59")->text(),
              QDate::currentDate().toString("dd.MM.yy"));
    // Grid cells are addressed as row, column: here row 5, column 2 of the first grid.
    EXPECT_EQ(find<QTableWidget>(ui().TabSheet11, "StringGrid1")->item(5, 2)->text(), "UnTaxed");
    EXPECT_EQ(ui().TabSheet12->findChild<QTableWidget*>("StringGrid2")->item(13, 2)->text(),
              "Оператор 13");
    // Start-up must not show any message.
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(MainWindowTest, TheAboutPageShowsTheToolsVersion) {
    // indexOf gives -1 when the version line, framed by newlines and followed by the line after
    // it, is absent; on failure the whole memo is printed.
    EXPECT_NE(ui().Memo1->toPlainText().indexOf(QStringLiteral("\nТест Kestrel ver. ") +
                                                QLatin1String(KestrelVersion()) + "\n25.09.2013\n"),
              -1)
        << ui().Memo1->toPlainText().toStdString();
}

TEST_F(MainWindowTest, ConnectingAndDisconnecting) {
    // Once connected, the port and speed boxes are locked and the pages are unlocked. A second
    // click on Button2 reverses all of this except Button25.
    connectToPrinter();
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(ui().Shape1->brushColor(), kGreen);
    EXPECT_EQ(ui().Button2->text(), "Отключить");
    EXPECT_TRUE(ui().PageControl1->isEnabled());
    EXPECT_FALSE(ui().ComboBox1->isEnabled());
    EXPECT_FALSE(ui().ComboBox3->isEnabled());
    EXPECT_TRUE(ui().Button25->isEnabled());
    EXPECT_EQ(ui().TabSheet1->ui()->ComboBox2->currentText(), "1");
    // With the default switches, connecting leaves pass-through at 0; the failure text names the
    // switch that decides it.
    EXPECT_EQ(PassThrough(), 0) << "switch Sw4 on: the printer's code page";

    ui().Button2->click();
    EXPECT_EQ(ui().Shape1->brushColor(), kRed);
    EXPECT_EQ(ui().Button2->text(), "Подключить");
    EXPECT_FALSE(ui().PageControl1->isEnabled());
    EXPECT_TRUE(ui().ComboBox1->isEnabled());
    EXPECT_TRUE(ui().Button25->isEnabled()) << "stays enabled after the first connection";
    // Disconnecting also raises the form's StopRequested flag.
    EXPECT_TRUE(form1().StopRequested);
}

// One case: the switches string the emulated printer reports, a byte forced into forcedSet[3], and
// the pass-through value expected after connecting; name becomes the test name.
struct SwitchCase {
    const char* name;
    std::string switches;
    std::uint8_t forcedS3;
    std::uint8_t passThrough;
};

class PassThroughTest : public GuiFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PassThroughTest, DecidedFromTheSwitchesOnConnecting) {
    changePrinter([&](emulator::PrinterState& s) { s.switches = GetParam().switches; });
    printer.withPrinter([&](emulator::VirtualPrinter& p) { p.forcedSet[3] = GetParam().forcedS3; });
    // The setting is first put to the opposite of the expected value, so the case passes only if
    // connecting actually writes it. For example, FourthIsOne expects 0, so it starts at 1.
    SetPassThrough(GetParam().passThrough ? 0 : 1);
    connectToPrinter();
    EXPECT_EQ(PassThrough(), GetParam().passThrough);
}

// With the seven-character field the fourth character decides: '0' gives 1 and '1' gives 0. The
// two-character field "10" has no fourth character, and the expectation then follows the 0x08 bit
// of forcedSet[3].
INSTANTIATE_TEST_SUITE_P(Switches, PassThroughTest,
                         ::testing::Values(SwitchCase{"FourthIsZero", "1010000", 0, 1},
                                           SwitchCase{"FourthIsOne", "1011000", 0, 0},
                                           SwitchCase{"ShortFieldSw4BitClear", "10", 0, 1},
                                           SwitchCase{"ShortFieldSw4BitSet", "10", 0x08, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing device and a port locked by another process are each reported once and leave the
// indicator red; once the lock is released, the same connection succeeds.
TEST_F(MainWindowTest, APortThatCannotBeOpenedChangesNothing) {
    ui().ComboBox1->setEditText("/dev/kestrel-no-such-port");
    ui().Button2->click();
    // The first line as the tool always said it; the second says why.
    ASSERT_EQ(recorder.messages.size(), 1u);
    // rfind with position 0 returns 0 only when the message begins with the given text, so this is
    // a starts-with check; the end of the explanation is not fixed.
    EXPECT_EQ(recorder.messages[0].rfind("Невозможно подключить порт\nУстройства "
                                         "/dev/kestrel-no-such-port нет в системе. Последовательн",
                                         0),
              0u)
        << recorder.messages[0];
    EXPECT_EQ(ui().Shape1->brushColor(), kRed);
    // No connection has succeeded yet, so Button25 is still disabled.
    EXPECT_FALSE(ui().Button25->isEnabled());

    // Opening the virtual printer's path and taking a non-blocking exclusive flock on it plays
    // another program holding the port; the assert ensures the lock is really held before
    // connecting.
    const int holder = ::open(printer.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    connectToPrinter();
    // The second failure is appended, so the count is now two.
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(
        recorder.messages[1].rfind(
            "Невозможно подключить порт\nПорт " + printer.path() + " занят другой программой: ", 0),
        0u)
        << recorder.messages[1];
    EXPECT_EQ(ui().Shape1->brushColor(), kRed);
    ::close(holder);
    // With the descriptor closed the lock is gone, and the same port now connects.
    connectToPrinter();
    EXPECT_EQ(ui().Shape1->brushColor(), kGreen);
}

// A printer that never answers yields a timeout and an information error, yet the window stays in
// its connected state.
TEST_F(MainWindowTest, APrinterThatDoesNotAnswerLeavesTheToolConnected) {
    control("silent 1");
    // Set to 1 beforehand; because no answer arrives, connecting leaves it untouched.
    SetPassThrough(1);
    connectToPrinter();
    EXPECT_EQ(recorder.messages, (Messages{"Таймаут", "Ошибка получения информации"}));
    EXPECT_EQ(ui().Shape1->brushColor(), kGreen);
    EXPECT_EQ(ui().Button2->text(), "Отключить");
    EXPECT_EQ(PassThrough(), 1) << "the setting is left as it was";
}

// A bench PC with the printer on a USB adapter (known by its by-id name), a second adapter and a
// modem: the port box offers them after COM1 to COM50.
class PortBoxTest : public GuiFixture {
  protected:
    // The fake dev tree is built before the base SetUp runs: a by-id link pointing two levels up
    // at ttyUSB0, and plain files for ttyUSB1, ttyACM0, ttyS0 and tty1. The tests expect only
    // three of these entries to be offered.
    void SetUp() override {
        const std::filesystem::path byId = folder / "dev" / "serial" / "by-id";
        std::filesystem::create_directories(byId);
        std::filesystem::create_symlink("../../ttyUSB0", byId / kPrinterAdapter);
        for (const char* node : {"ttyUSB1", "ttyACM0", "ttyS0", "tty1"})
            std::ofstream(folder / "dev" / node).put('\n');
        // Set before GuiFixture::SetUp, so the window is created with the scratch dev folder in
        // place of the system one.
        machine.dev = (folder / "dev").string();
        GuiFixture::SetUp();
        // The adapter's own node leads to the virtual printer.
        std::filesystem::create_symlink(printer.path(), folder / "dev" / "ttyUSB0");
    }

    // Gives the full path the box shows, for example Dev("ttyUSB1") is the scratch folder followed
    // by dev/ttyUSB1.
    QString Dev(const std::string& name) const {
        return QString::fromStdString((folder / "dev" / name).string());
    }

    static constexpr const char* kPrinterAdapter = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    ScratchFolder folder;
};

// The 53 entries are the fifty COM names, then the by-id name, then the remaining adapters;
// ttyUSB0 is not listed on its own, and ttyS0 and tty1 are not offered.
TEST_F(PortBoxTest, TheAdaptersFollowTheFiftyComPortsStableNamesFirst) {
    ASSERT_EQ(ui().ComboBox1->count(), 53);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(ui().ComboBox1->itemText(i), QStringLiteral("COM%1").arg(i + 1));
    EXPECT_EQ(ui().ComboBox1->itemText(50), Dev(std::string("serial/by-id/") + kPrinterAdapter));
    EXPECT_EQ(ui().ComboBox1->itemText(51), Dev("ttyUSB1"));
    EXPECT_EQ(ui().ComboBox1->itemText(52), Dev("ttyACM0"));
    EXPECT_EQ(ui().ComboBox1->currentText(), "COM1");
}

TEST_F(PortBoxTest, APickedAdapterIsTheOneConnected) {
    // Index 50 is the by-id entry, which leads through ttyUSB0 to the virtual printer.
    ui().ComboBox1->setCurrentIndex(50);
    ui().Button2->click();
    EXPECT_EQ(ui().Shape1->brushColor(), kGreen);
    // The streamed front() is evaluated only when the expectation fails, that is, only when the
    // list is non-empty.
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front();
}

TEST_F(PortBoxTest, AMissingDeviceIsToldWithTheAdaptersTheBoxOffers) {
    ui().ComboBox1->setEditText("/dev/kestrel-no-such-port");
    ui().Button2->click();
    // After the usual first line, the message names every offered adapter, comma-separated and
    // ending with a period.
    EXPECT_EQ(recorder.messages,
              Messages{"Невозможно подключить порт\nУстройства /dev/kestrel-no-such-port нет в "
                       "системе. Последовательные порты в системе: " +
                       Dev(std::string("serial/by-id/") + kPrinterAdapter).toStdString() + ", " +
                       Dev("ttyUSB1").toStdString() + ", " + Dev("ttyACM0").toStdString() + "."})
        << "ttyUSB0 is left out: the by-id name leads to it";
}

TEST_F(PortBoxTest, ItemIndexStillMeansPortNumberForTheComPorts) {
    // Index 4 still means COM5, which the message maps to /dev/ttyS4. That node does not exist, so
    // connecting fails and the indicator stays red.
    ui().ComboBox1->setCurrentIndex(4);
    ui().Button2->click();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(recorder.messages[0].find("COM5 (/dev/ttyS4)"), std::string::npos)
        << recorder.messages[0];
    EXPECT_EQ(ui().Shape1->brushColor(), kRed);
}

class GeneralInfoTest : public GuiFixture {
  protected:
    Ui::GeneralInfoPage& page() { return *ui().TabSheet4->ui(); }
    // Switches to TabSheet1 first, so the change to TabSheet4 happens even when TabSheet4 is
    // already current.
    void visit() {
        ui().PageControl1->setCurrentWidget(ui().TabSheet1);
        ui().PageControl1->setCurrentWidget(ui().TabSheet4);
    }
};

namespace waiting {
// SetWaitHook takes a plain function, so the label to watch is held here. It must be set before
// the hook fires, and Record appends the label's text each time it runs.
QLabel* label = nullptr;
QStringList seen;
void Record() {
    seen << label->text();
}
}  // namespace waiting

TEST_F(GeneralInfoTest, ShowsTheIdentificationAndWaitsVisibly) {
    connectToPrinter();
    changePrinter(
        [](emulator::PrinterState& s) { s.receipt.kind = emulator::ReceiptKind::Refund; });
    waiting::label = page().Label26;
    waiting::seen.clear();
    SetWaitHook(waiting::Record);
    control("slow 200");  // long enough for the window to be painted during the wait
    visit();
    EXPECT_TRUE(recorder.messages.empty());
    // The wait text must have been seen while the request was slowed and cleared once the answers
    // arrived.
    EXPECT_TRUE(waiting::seen.contains("Ждите !!!"));
    EXPECT_EQ(page().Label26->text(), "");
    EXPECT_EQ(page().Edit12->text(), "VK00012345");
    EXPECT_EQ(page().Edit13->text(), "3000123456");
    EXPECT_EQ(page().Edit15->text(), "3.30-250913");
    EXPECT_EQ(page().Edit8->text(), "1011000");
    EXPECT_EQ(page().Edit14->text(), "ПН123456789012");
    EXPECT_EQ(page().Edit16->text(), "1111,20.00,0.00,0.00,0.00");
    EXPECT_TRUE(page().CheckBox2->isChecked());
    EXPECT_FALSE(page().CheckBox3->isChecked());
    EXPECT_TRUE(page().CheckBox4->isChecked());
    EXPECT_FALSE(page().CheckBox5->isChecked());
}

// Every visit reads the printer again. With command 99 refused, the fields are filled in order
// until the failure: Edit12 gets the new serial number, while Edit14 keeps what the previous visit
// wrote.
TEST_F(GeneralInfoTest, EveryVisitAsksAgainAndAFailureKeepsWhatCameBefore) {
    connectToPrinter();
    visit();
    changePrinter([](emulator::PrinterState& s) {
        s.serialNumber = "VK99999999";
        s.taxNumber = "555";
        s.taxNumberIsIdentification = true;
    });
    visit();
    EXPECT_EQ(page().Edit12->text(), "VK99999999");
    // A tax number flagged as identification is shown after the prefix "IД".
    EXPECT_EQ(page().Edit14->text(), "IД555");

    changePrinter([](emulator::PrinterState& s) {
        s.serialNumber = "VK11111111";
        s.taxNumber = "777";
    });
    control("nak-command 99");
    visit();
    EXPECT_EQ(recorder.messages,
              (Messages{"Ошибка приема команды", "Ошибка получения информации"}));
    EXPECT_EQ(page().Edit12->text(), "VK11111111") << "filled before the failure";
    EXPECT_EQ(page().Edit14->text(), "IД555") << "not reached: as the last visit left it";
    EXPECT_EQ(page().Label26->text(), "");
}

// Empty serial and fiscal numbers give empty boxes and no message, while the fields around them
// are still filled.
TEST_F(GeneralInfoTest, EmptyFieldsShowEmptyBoxes) {
    connectToPrinter();
    changePrinter([](emulator::PrinterState& s) {
        s.softwareVersion = "3.31";
        s.serialNumber = "";
        s.fiscalNumber = "";
    });
    visit();
    EXPECT_EQ(page().Edit15->text(), "3.31");
    EXPECT_EQ(page().Edit13->text(), "");
}

// Changing to any page puts ComboBox6 on TabSheet3 back at index 0.
TEST_F(GeneralInfoTest, AnyPageChangePutsTheCashBoxBackOnCashIn) {
    connectToPrinter();
    ui().TabSheet3->ui()->ComboBox6->setCurrentIndex(1);
    ui().PageControl1->setCurrentWidget(ui().TabSheet7);
    EXPECT_EQ(ui().TabSheet3->ui()->ComboBox6->currentIndex(), 0);
}

}  // namespace

namespace {

class MessageBoxTest : public GuiFixture {};

TEST_F(MessageBoxTest, OneOkButtonTheToolsTitleAndRealLineBreaks) {
    // After InstallMessageBoxes, ShowMessage opens a modal box. The whenModalOpens callback reads
    // it and clicks Ok so the modal call returns.
    app::InstallMessageBoxes();
    QString title, text;
    int buttons = 0;
    whenModalOpens([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        // A failed ASSERT here only leaves the callback, so the Ok click is skipped.
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    // The embedded line break and leading spaces must reach the box unchanged.
    ShowMessage("Неверная величина задержки \n   между командами");
    EXPECT_EQ(title, "Kestrel");
    EXPECT_EQ(text, "Неверная величина задержки \n   между командами");
    EXPECT_EQ(buttons, 1);
}

}  // namespace
