#pragma once

#include <QDialog>
#include <memory>

#include "StatusBytes.h"

namespace Ui {
class TForm5;
}

// The status-bytes window: the six status bytes of the last exchange, bit by bit.
class TForm5 : public QDialog, private StatusBytesControls {
    Q_OBJECT
  public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    Ui::TForm5* ui() const { return ui_.get(); }

  public slots:
    void FormActivate();
    void Button1Click();
    void Button2Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showStatusBytes(const StatusByteSet& bytes) override;

    std::unique_ptr<Ui::TForm5> ui_;
};
