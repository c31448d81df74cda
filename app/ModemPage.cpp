/*
 * Shows the modem's state report and its device identifier ID_DEV. Each button builds a
 * ServicePageHost on this page and runs one ModemOperations call with the page as its
 * ModemControls. The operation reads printReport and calls back showModemReport or the two ID_DEV
 * shows. kModemStateBits pairs each state bit with a check box by object name, and both the
 * constructor and showModemReport find the boxes by that name.
 */
#include "ModemPage.h"

#include <QCheckBox>

#include "ServicePageHost.h"
#include "ui_ModemPage.h"

ModemPage::ModemPage(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::ModemPage>()) {
    ui_->setupUi(this);
    // The state check boxes show what the modem reported; a click does not change them.
    for (const ModemStateBit& bit : kModemStateBits)
        findChild<QCheckBox*>(QLatin1String(bit.checkBox))
            ->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(ui_->Button28, &QPushButton::clicked, this, &ModemPage::Button28Click);
    connect(ui_->Button29, &QPushButton::clicked, this, &ModemPage::Button29Click);
}

ModemPage::~ModemPage() = default;

void ModemPage::Button28Click() {
    // The host lives only for this one operation.
    ServicePageHost host(*this);
    ModemOperations(host, *this).stateReport();
}

void ModemPage::Button29Click() {
    ServicePageHost host(*this);
    ModemOperations(host, *this).readIdDev();
}

bool ModemPage::printReport() {
    // Read when the operation asks, so the box's state at the click counts.
    return ui_->CheckBox8->isChecked();
}

void ModemPage::showModemReport(const ModemReport& report) {
    ui_->Edit32->setText(QString::fromStdString(report.firstUndeliveredDate));
    ui_->Edit35->setText(QString::fromStdString(report.firstUndeliveredTime));
    ui_->Edit36->setText(QString::fromStdString(report.personalisationDate));
    ui_->Edit37->setText(QString::fromStdString(report.personalisationTime));
    for (const ModemStateBit& bit : kModemStateBits)
        findChild<QCheckBox*>(QLatin1String(bit.checkBox))->setChecked(report.state & bit.value);
}

void ModemPage::showIdDevText(const std::string& text) {
    ui_->Edit38->setText(QString::fromStdString(text));
}

void ModemPage::showIdDevValue(std::int32_t value) {
    ui_->Label55->setText(QString::fromStdString(IdDevHexCaption(value)));
}
