/*
 * Fills the general information page from the printer's answers. ShowPrinterIdentification hands
 * this page, as its PrinterInfoControls, to ReadPrinterInfo, which calls back showIdentification,
 * showTaxNumber and showTaxState as each query answers.
 */
#include "GeneralInfoPage.h"

#include "SeamMessages.h"
#include "ui_GeneralInfoPage.h"

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Shown(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

GeneralInfoPage::GeneralInfoPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::GeneralInfoPage>()) {
    ui_->setupUi(this);
}

GeneralInfoPage::~GeneralInfoPage() = default;

// "Ждите !!!" is painted at once: the queries block the window until they end.
void GeneralInfoPage::ShowPrinterIdentification() {
    ui_->Label26->setText(QStringLiteral("Ждите !!!"));
    ui_->Label26->repaint();
    SeamMessages messages;
    ReadPrinterInfo(messages, *this);
    // The caption is cleared once ReadPrinterInfo returns, whether every query answered or one
    // failed partway.
    ui_->Label26->setText(QString());
}

void GeneralInfoPage::showIdentification(const PrinterIdentification& identification) {
    ui_->Edit12->setText(Shown(identification.serialNumber));
    ui_->Edit13->setText(Shown(identification.fiscalNumber));
    ui_->Edit15->setText(Shown(identification.softwareVersion));
    ui_->Edit8->setText(Shown(identification.switches));
}

void GeneralInfoPage::showTaxNumber(const std::string& text) {
    ui_->Edit14->setText(Shown(text));
}

void GeneralInfoPage::showTaxState(const PrinterTaxState& state) {
    ui_->Edit16->setText(Shown(state.taxRates));
    // These four check boxes copy the state's flags as given, so each box shows exactly the
    // printer's latest answer.
    ui_->CheckBox2->setChecked(state.fiscalized);
    ui_->CheckBox3->setChecked(state.fiscalReceiptOpen);
    ui_->CheckBox4->setChecked(state.refundReceiptOpen);
    ui_->CheckBox5->setChecked(state.nonFiscalReceiptOpen);
}
