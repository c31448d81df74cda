#include "GeneralInfoPage.h"

#include "AnswerText.h"
#include "Commands.h"
#include "MessageBox.h"
#include "Results.h"
#include "ui_GeneralInfoPage.h"

GeneralInfoPage::GeneralInfoPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::GeneralInfoPage>()) {
    ui_->setupUi(this);
}

GeneralInfoPage::~GeneralInfoPage() = default;

bool GeneralInfoPage::failed() {
    if (MainWindowResults().ErrorCount == 0) return false;
    ShowWarning("Ошибка получения информации");
    ui_->Label26->setText(QString());
    return true;
}

void GeneralInfoPage::ShowPrinterIdentification() {
    ResultState& results = MainWindowResults();
    ui_->Label26->setText(QStringLiteral("Ждите !!!"));
    ui_->Label26->repaint();

    results.ErrorCount = 0;
    GetDiagnostics(0, PrinterResultsx, 0, 1);
    if (failed()) return;
    ui_->Edit12->setText(AnswerField(results.LastResult, 6));
    ui_->Edit13->setText(AnswerField(results.LastResult, 7));
    ui_->Edit15->setText(AnswerField(results.LastResult, 0));
    ui_->Edit8->setText(AnswerField(results.LastResult, 4));

    results.ErrorCount = 0;
    GetTaxNumber(0, PrinterResultsx, 0);
    if (failed()) return;
    const QString kind = AnswerField(results.LastResult, 1);
    const QString prefix =
        kind.startsWith(QLatin1Char('0')) ? QStringLiteral("ПН") : QStringLiteral("IД");
    ui_->Edit14->setText(prefix + AnswerField(results.LastResult, 0));

    results.ErrorCount = 0;
    GetTaxRates(0, PrinterResultsx, 0);
    if (failed()) return;
    const RetData& rates = results.LastResult;
    ui_->Edit16->setText(AnswerText(rates.Answer));
    const bool receiptOpen = rates.Flags & rfFiscalReceiptOpen;
    const bool refund = rates.Flags & rfRefundOpen;
    ui_->CheckBox2->setChecked(rates.Flags & rfFiscalized);
    ui_->CheckBox3->setChecked(receiptOpen && !refund);
    ui_->CheckBox4->setChecked(receiptOpen && refund);
    ui_->CheckBox5->setChecked(rates.Flags & rfNonFiscalReceiptOpen);
    ui_->Label26->setText(QString());
}
