#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CustomerDisplayPage;
}
class TForm1;

// Page "Индикаторы клиента": the display alphabet over both rows, one character, two lines.
class CustomerDisplayPage : public QWidget {
    Q_OBJECT
  public:
    explicit CustomerDisplayPage(QWidget* parent = nullptr);
    ~CustomerDisplayPage() override;

    Ui::CustomerDisplayPage* ui() const { return ui_.get(); }

    // The main window whose state the tests share.
    void attach(TForm1* mainWindow) { mainWindow_ = mainWindow; }
    TForm1* mainWindow() const { return mainWindow_; }

    // Running: "Тест" disabled, "Стоп" enabled, the character and lines groups disabled.
    void showRunning(bool running);

  public slots:
    void Button7Click();
    void Button11Click();
    void Button8Click();
    void Button9Click();
    // The page is entered: with nothing running, its controls are made idle again.
    void TabSheet2Enter();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<Ui::CustomerDisplayPage> ui_;
    TForm1* mainWindow_ = nullptr;
};
