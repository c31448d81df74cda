#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class ExtraFunctionsPage;
}

// Page "Дополнительные функции": the reports, the periodic report, the zero and void receipts
// and the print test.
class ExtraFunctionsPage : public QWidget {
    Q_OBJECT
  public:
    explicit ExtraFunctionsPage(QWidget* parent = nullptr);
    ~ExtraFunctionsPage() override;

    Ui::ExtraFunctionsPage* ui() const { return ui_.get(); }

  public slots:
    void ComboBox10Change();
    void Button14Click();
    void RadioGroup3Click();
    void RadioGroup3Exit();
    void Button24Click();
    void Button13Click();
    void Button15Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showPeriodicControls();

    std::unique_ptr<Ui::ExtraFunctionsPage> ui_;
};
