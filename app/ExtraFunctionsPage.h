#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class ExtraFunctionsPage;
}
class TForm1;

// Page "Дополнительные функции": the reports, the periodic report, the zero and void receipts
// and the print test.
class ExtraFunctionsPage : public QWidget {
    Q_OBJECT
  public:
    explicit ExtraFunctionsPage(QWidget* parent = nullptr);
    ~ExtraFunctionsPage() override;

    Ui::ExtraFunctionsPage* ui() const { return ui_.get(); }

    // The main window whose state the operations share.
    void attach(TForm1* mainWindow) { mainWindow_ = mainWindow; }
    TForm1* mainWindow() const { return mainWindow_; }

    // The start: the first report chosen, without the change a user's choice makes.
    void FillDefaults();

  public slots:
    void Button12Click();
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
    TForm1* mainWindow_ = nullptr;
};
