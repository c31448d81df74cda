#include "Mainform.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>

#include "AppSeams.h"
#include "Connecting.h"
#include "Link.h"
#include "MessageBox.h"
#include "NaturalWidths.h"
#include "PortLoss.h"
#include "PortOpenReason.h"
#include "ProgramInfo.h"
#include "SeamMessages.h"
#include "SideTabs.h"
#include "Status.h"
#include "TraceWindow.h"
#include "Unit5.h"
#include "ui_Mainform.h"

namespace {

const QColor kNotConnected(255, 0, 0);
const QColor kConnected(0, 255, 0);
constexpr int kBaudRates[] = {9600, 19200, 57600, 115200};
constexpr int kMargin = 8;

// A page placed by coordinates keeps room for all it holds, so none of it is ever cut off.
void KeepPagesWhole(QTabWidget* pages) {
    for (int index = 0; index < pages->count(); ++index) {
        QWidget* page = pages->widget(index);
        if (page->layout()) continue;
        const QRect held = page->childrenRect();
        page->setMinimumSize(held.right() + 1 + kMargin, held.bottom() + 1 + kMargin);
    }
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinMaxButtonsHint),
      ui_(std::make_unique<Ui::TForm1>()) {
    ui_->setupUi(this);
    layOutWindow();
    QTextOption centred = ui_->Memo1->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    ui_->Memo1->document()->setDefaultTextOption(centred);
    ui_->Memo1->setPlainText(ui_->Memo1->toPlainText().arg(QLatin1String(KestrelVersion())));
    BindMainWindowResults(&results_);
    ui_->TabSheet2->attach(this);
    ui_->TabSheet5->attach(this);
    ui_->TabSheet7->attach(this);
    SetPortLossHandler([this] { portLost(); });
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui_->Button25, &QPushButton::clicked, this, &TForm1::Button25Click);
    traceWindow_ = new TraceWindow(this);
    connect(ui_->TraceButton, &QPushButton::clicked, this, &TForm1::TraceButtonClick);
    // Read by the link when an exchange starts, so a change counts from the next one.
    connect(ui_->QuickTurnaroundBox, &QCheckBox::toggled, this,
            [](bool on) { SetQuickTurnaround(on); });
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!changingPageItself_) PageControl1Change();
    });
}

// The pages with their names in a column on the left, and below them the row of port, speed and
// connection controls. The window opens at the size that shows everything and may grow.
void TForm1::layOutWindow() {
    ShowTabsOnTheLeft(ui_->PageControl1);
    auto* about = new QVBoxLayout(ui_->TabSheet6);
    about->setContentsMargins(2 * kMargin, 2 * kMargin, 2 * kMargin, 2 * kMargin);
    about->addWidget(ui_->Memo1);
    KeepPagesWhole(ui_->PageControl1);

    ui_->Shape1->setFixedSize(20, 20);
    // Room for a whole /dev/ttyUSB0 or pseudo-terminal path; longer names show in the list.
    ui_->ComboBox1->setMinimumContentsLength(16);
    ui_->ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // One width for "Подключить" and "Отключить": the row stays put when the caption changes.
    int widest = 0;
    for (const QString& caption : {QStringLiteral("Отключить"), QStringLiteral("Подключить")}) {
        ui_->Button2->setText(caption);
        widest = std::max(widest, ui_->Button2->sizeHint().width());
    }
    ui_->Button2->setMinimumWidth(widest);
    auto* controls = new QHBoxLayout;
    QWidget* const strip[] = {ui_->ComboBox1,   ui_->ComboBox3,   ui_->QuickTurnaroundBox,
                              ui_->Button25,    ui_->TraceButton, ui_->Button2,
                              ui_->Shape1};
    for (QWidget* control : strip) controls->addWidget(control);
    controls->addStretch(1);
    controls->addWidget(ui_->Button1);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    window->addWidget(ui_->PageControl1, 1);
    window->addLayout(controls);
    resize(sizeHint().expandedTo(minimumSizeHint()));
}

TForm1::~TForm1() {
    SetPortLossHandler(nullptr);
    BindMainWindowResults(nullptr);
}

void TForm1::attachWindows(TForm4* stateDialog, TForm5* statusWindow) {
    stateDialog_ = stateDialog;
    statusWindow_ = statusWindow;
    ui_->TabSheet1->attach(this, stateDialog_);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (activated_) return;
    activated_ = true;
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    FormActivate();
}

// Closing the window ends the tool: a test still running stops at its next checkpoint instead
// of driving the printer on behind a closed window.
void TForm1::closeEvent(QCloseEvent* event) {
    StopRequested = true;
    QWidget::closeEvent(event);
}

PasswordsPage& TForm1::passwordsPage() const {
    return *ui_->TabSheet8;
}

bool TForm1::connected() const {
    return ui_->Shape1->brushColor() != kNotConnected;
}

void TForm1::selectPageQuietly(int index) {
    changingPageItself_ = true;
    ui_->PageControl1->setCurrentIndex(index);
    changingPageItself_ = false;
}

// The defaults of the controls, once, when the window first shows.
void TForm1::FormActivate() {
    fillPortBox();
    ui_->ComboBox3->setCurrentIndex(1);
    ui_->ComboBox1->setCurrentIndex(0);
    if (!preselectedPort_.isEmpty()) ui_->ComboBox1->setEditText(preselectedPort_);
    ui_->TabSheet8->FillDefaults();
    ui_->TabSheet5->FillDefaults();
    selectPageQuietly(0);
    ui_->TabSheet11->FillDefaults();
    ui_->TabSheet12->FillDefaults();
    ui_->QuickTurnaroundBox->setChecked(false);
    SetQuickTurnaround(false);
}

// COM1 to COM50 (item i is port i + 1), then the serial adapters plugged in now, so that one
// can be picked instead of typed. The list opens as wide as its longest name.
void TForm1::fillPortBox() {
    QComboBox* box = ui_->ComboBox1;
    box->clear();
    for (int n = 1; n <= 50; ++n) box->addItem(QStringLiteral("COM%1").arg(n));
    for (const std::string& device : PluggedSerialDevices(app::CurrentSystemFolders()))
        box->addItem(QString::fromStdString(device));
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) +
                                 box->view()->verticalScrollBar()->sizeHint().width());
}

void TForm1::Button1Click() {
    close();
}

void TForm1::Button25Click() {
    statusWindow_->exec();
}

// The trace window stays open beside the main window; a second click brings it to the front.
void TForm1::TraceButtonClick() {
    // The first time beside the main window, so its row of controls stays in sight; then
    // wherever the user put it.
    if (!traceWindowPlaced_) {
        traceWindowPlaced_ = true;
        traceWindow_->adjustSize();
        const QSize frame = traceWindow_->frameGeometry().size();
        if (const QScreen* desktop = screen())
            traceWindow_->move(PlaceBeside(frameGeometry(), frame, desktop->availableGeometry()));
    }
    traceWindow_->show();
    traceWindow_->raise();
    traceWindow_->activateWindow();
}

void TForm1::Button2Click() {
    if (connected())
        disconnectPrinter();
    else
        connectPrinter();
}

void TForm1::connectPrinter() {
    const int speed = ui_->ComboBox3->currentIndex();
    if (speed < 0 || speed > 3) return;
    const std::string port = ui_->ComboBox1->currentText().trimmed().toStdString();
    if (OpenPortByName(port, kBaudRates[speed]) == -1) {
        ShowWarning(PortCannotBeOpenedMessage(app::CurrentSystemFolders()));
        return;
    }
    ui_->Button25->setEnabled(true);
    showConnected(true);
    ui_->TabSheet1->selectOnePass();
    // A stop asked for (by "Стоп" or by disconnecting) while a long test still runs is kept: the
    // test ends at its next checkpoint even when the user connects again before that.
    if (BusyCode == 0) StopRequested = false;
    SeamMessages messages;
    IdentifyConnectedPrinter(messages);
}

void TForm1::disconnectPrinter() {
    if (ClosePort() == 0) return;
    showConnected(false);
    StopRequested = true;
}

// The link has closed a port that went away: the window is disconnected as by "Отключить", and a
// running test stops at its next checkpoint. The user connects again once the printer is back.
void TForm1::portLost() {
    showConnected(false);
    StopRequested = true;
    const std::string port = ui_->ComboBox1->currentText().trimmed().toStdString();
    ShowWarning(PortLostText(port) +
                ".\nПроверьте кабель и питание регистратора, затем подключитесь снова.");
}

void TForm1::showConnected(bool connected) {
    ui_->Shape1->setBrushColor(connected ? kConnected : kNotConnected);
    ui_->Button2->setText(connected ? QStringLiteral("Отключить") : QStringLiteral("Подключить"));
    ui_->PageControl1->setEnabled(connected);
    ui_->ComboBox1->setEnabled(!connected);
    ui_->ComboBox3->setEnabled(!connected);
}

void TForm1::PageControl1Change() {
    ui_->TabSheet3->selectCashIn();
    if (ui_->PageControl1->currentWidget() != ui_->TabSheet4) return;
    ui_->TabSheet4->ShowPrinterIdentification();
}
