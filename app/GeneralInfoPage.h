#pragma once

#include <QWidget>
#include <memory>

#include "PrinterInfo.h"

namespace Ui {
class GeneralInfoPage;
}

// Page "Общая информация": the printer's identification, asked afresh at every visit.
class GeneralInfoPage : public QWidget, private PrinterInfoControls {
    Q_OBJECT
  public:
    explicit GeneralInfoPage(QWidget* parent = nullptr);
    ~GeneralInfoPage() override;

    Ui::GeneralInfoPage* ui() const { return ui_.get(); }

    // Asks the printer for diagnostics, tax number and tax rates and shows them. A failure stops
    // at that query; what earlier queries of this visit filled in stays.
    void ShowPrinterIdentification();

  private:
    void showIdentification(const PrinterIdentification& identification) override;
    void showTaxNumber(const std::string& text) override;
    void showTaxState(const PrinterTaxState& state) override;

    std::unique_ptr<Ui::GeneralInfoPage> ui_;
};
