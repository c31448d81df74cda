#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class EndurancePage;
}
class TForm1;
class TForm4;

// Page "Тест РРО": the endurance test and its log.
class EndurancePage : public QWidget {
    Q_OBJECT
  public:
    explicit EndurancePage(QWidget* parent = nullptr);
    ~EndurancePage() override;

    Ui::EndurancePage* ui() const { return ui_.get(); }

    // The main window whose state the test shares, and the dialog for an unfit printer.
    void attach(TForm1* mainWindow, TForm4* stateDialog);
    // How long the timer sub-test waits (a minute; tests shorten it).
    void setTimerWaitMs(int milliseconds) { timerWaitMs_ = milliseconds; }
    int timerWaitMs() const { return timerWaitMs_; }

    TForm1* mainWindow() const { return mainWindow_; }

    // Back to one pass, as after connecting.
    void selectOnePass();
    TForm4* stateDialog() const { return stateDialog_; }

  public slots:
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

  private:
    std::unique_ptr<Ui::EndurancePage> ui_;
    TForm1* mainWindow_ = nullptr;
    TForm4* stateDialog_ = nullptr;
    int timerWaitMs_ = 60000;
};
