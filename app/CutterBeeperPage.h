#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CutterBeeperPage;
}
class TForm1;

// Page "Обрезка чека и звуковой сигнал": one cut or beep, or a series of them with a pause.
class CutterBeeperPage : public QWidget {
    Q_OBJECT
  public:
    explicit CutterBeeperPage(QWidget* parent = nullptr);
    ~CutterBeeperPage() override;

    Ui::CutterBeeperPage* ui() const { return ui_.get(); }

    // The main window whose state the tests share.
    void attach(TForm1* mainWindow) { mainWindow_ = mainWindow; }

  public slots:
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();

  private:
    template <typename Test>
    void withTest(Test test);

    std::unique_ptr<Ui::CutterBeeperPage> ui_;
    TForm1* mainWindow_ = nullptr;
};
