/*
 * Drives the extra functions page: a print test, the report chosen in ComboBox10, a periodic
 * report over a number or date range, a zero receipt and voiding an open receipt. Each action
 * builds a host for that call, PrintTestWindowHost for the print test and ServicePageHost for the
 * rest, and passes it to an engine or a free function. The range radio buttons decide which pair
 * of range boxes is visible and enabled, updated both on a click and when focus leaves their
 * group.
 */
#include "ExtraFunctionsPage.h"

#include <QApplication>
#include <QEvent>

#include "CalendarDateBox.h"
#include "NaturalWidths.h"
#include "MainWindowHost.h"
#include "PrintTest.h"
#include "Receipts.h"
#include "Reports.h"
#include "ServicePageHost.h"
#include "ui_ExtraFunctionsPage.h"

namespace {

// Supplies the print test with the texts of Edit3 and Edit7; everything else comes from the main
// window through MainWindowHost.
class PrintTestWindowHost : public MainWindowHost<PrintTestHost> {
  public:
    PrintTestWindowHost(TForm1& window, Ui::ExtraFunctionsPage& page)
        : MainWindowHost(window), page_(page) {}

    std::string characterText() override { return page_.Edit3->text().toStdString(); }
    std::string linesText() override { return page_.Edit7->text().toStdString(); }

  private:
    Ui::ExtraFunctionsPage& page_;
};

}  // namespace

ExtraFunctionsPage::ExtraFunctionsPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ExtraFunctionsPage>()) {
    ui_->setupUi(this);
    KeepNaturalWidths(*this);
    connect(ui_->Button12, &QPushButton::clicked, this, &ExtraFunctionsPage::Button12Click);
    MakeCalendarDateBox(*ui_->DateEdit1);
    MakeCalendarDateBox(*ui_->DateEdit2);
    connect(ui_->ComboBox10, &QComboBox::currentIndexChanged, this,
            &ExtraFunctionsPage::ComboBox10Change);
    connect(ui_->Button14, &QPushButton::clicked, this, &ExtraFunctionsPage::Button14Click);
    for (QRadioButton* item : {ui_->RadioGroup3Number, ui_->RadioGroup3Date}) {
        connect(item, &QRadioButton::clicked, this, &ExtraFunctionsPage::RadioGroup3Click);
        // Filtered so that eventFilter sees each radio button lose focus.
        item->installEventFilter(this);
    }
    connect(ui_->Button24, &QPushButton::clicked, this, &ExtraFunctionsPage::Button24Click);
    connect(ui_->Button13, &QPushButton::clicked, this, &ExtraFunctionsPage::Button13Click);
    connect(ui_->Button15, &QPushButton::clicked, this, &ExtraFunctionsPage::Button15Click);
}

ExtraFunctionsPage::~ExtraFunctionsPage() = default;

void ExtraFunctionsPage::FillDefaults() {
    // The blocker keeps ComboBox10Change from running for this preset, so CheckBox6's visibility
    // is left as it was.
    const QSignalBlocker quiet(ui_->ComboBox10);
    ui_->ComboBox10->setCurrentIndex(0);
}

void ExtraFunctionsPage::Button12Click() {
    PrintTestWindowHost host(*mainWindow_, *ui_);
    PrintTest(host).run();
}

// The focus leaving the report type group.
bool ExtraFunctionsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        QWidget* next = QApplication::focusWidget();
        // Focus moving between the group's own buttons is not an exit; no focus widget at all
        // counts as leaving.
        if (!next || !ui_->RadioGroup3->isAncestorOf(next)) RadioGroup3Exit();
    }
    // No event is swallowed; the base handler's answer is returned.
    return QWidget::eventFilter(watched, event);
}

void ExtraFunctionsPage::ComboBox10Change() {
    // DeletionBoxShown decides from the report index alone whether CheckBox6 is offered.
    ui_->CheckBox6->setVisible(DeletionBoxShown(ui_->ComboBox10->currentIndex()));
}

void ExtraFunctionsPage::Button14Click() {
    ServicePageHost host(*this);
    // The same host fills both host parameters of RunSelectedReport.
    const ReportResult result = RunSelectedReport(host, host, ui_->ComboBox10->currentIndex(),
                                                  ui_->CheckBox6->isChecked());
    // CheckBox6 is unticked only when the result asks for it; otherwise the choice stays for the
    // next report.
    if (result.uncheckDeletion) ui_->CheckBox6->setChecked(false);
}

namespace {

PeriodicRange SelectedRange(const Ui::ExtraFunctionsPage& ui) {
    if (ui.RadioGroup3Number->isChecked()) return PeriodicRange::ByNumber;
    if (ui.RadioGroup3Date->isChecked()) return PeriodicRange::ByDate;
    // Neither radio button checked gives None.
    return PeriodicRange::None;
}

}  // namespace

namespace {

// Shows or hides two labelled boxes; shown boxes are enabled, hidden ones disabled.
void ShowRows(QWidget* firstLabel, QWidget* firstBox, QWidget* lastLabel, QWidget* lastBox,
              bool shown) {
    for (QWidget* widget : {firstLabel, firstBox, lastLabel, lastBox}) widget->setVisible(shown);
    // Only the two boxes change their enabled state; the labels change only their visibility.
    firstBox->setEnabled(shown);
    lastBox->setEnabled(shown);
}

}  // namespace

void ExtraFunctionsPage::showPeriodicControls() {
    const std::optional<PeriodicControls> controls = PeriodicControlsFor(SelectedRange(*ui_));
    // When PeriodicControlsFor gives nothing for the range, Button24 and every box stay as they
    // are.
    if (!controls) return;
    ui_->Button24->setEnabled(true);
    ShowRows(ui_->Label40, ui_->Edit25, ui_->Label41, ui_->Edit26, controls->numbersShown);
    ShowRows(ui_->Label38, ui_->DateEdit1, ui_->Label39, ui_->DateEdit2, controls->datesShown);
}

void ExtraFunctionsPage::RadioGroup3Click() {
    showPeriodicControls();
}

void ExtraFunctionsPage::RadioGroup3Exit() {
    showPeriodicControls();
}

void ExtraFunctionsPage::Button24Click() {
    // Drawn first so the page is up to date before the report runs.
    repaint();
    ServicePageHost host(*this);
    const PeriodicRange range = SelectedRange(*ui_);
    const PeriodicDetail detail =
        ui_->RadioGroup4Full->isChecked() ? PeriodicDetail::Full : PeriodicDetail::Short;
    // Any range other than ByDate, None included, reads the number boxes Edit25 and Edit26.
    const bool byDate = range == PeriodicRange::ByDate;
    const std::string first =
        (byDate ? CalendarDateText(*ui_->DateEdit1) : ui_->Edit25->text()).toStdString();
    const std::string last =
        (byDate ? CalendarDateText(*ui_->DateEdit2) : ui_->Edit26->text()).toStdString();
    RunPeriodicReport(host, host, range, detail, first, last);
}

void ExtraFunctionsPage::Button13Click() {
    ServicePageHost host(*this);
    // One host serves both roles the zero receipt needs.
    PrintZeroReceipt(host, host);
}

void ExtraFunctionsPage::Button15Click() {
    ServicePageHost host(*this);
    // Voiding takes the host in a single role.
    VoidOpenReceipt(host);
}
