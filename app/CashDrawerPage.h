#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CashDrawerPage;
}

// Page "Денежный ящик, внос-вынос, обнуление артикулов": the cash drawer, service cash-in and
// cash-out, the deletion of unsold articles.
class CashDrawerPage : public QWidget {
    Q_OBJECT
  public:
    explicit CashDrawerPage(QWidget* parent = nullptr);
    ~CashDrawerPage() override;

    Ui::CashDrawerPage* ui() const { return ui_.get(); }

    // "Служебный внос" chosen again, as after every change of page.
    void selectCashIn();

  public slots:
    void Button10Click();
    void Button20Click();
    void Button21Click();

  private:
    std::unique_ptr<Ui::CashDrawerPage> ui_;
};
