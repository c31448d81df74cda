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

  private:
    std::unique_ptr<Ui::ExtraFunctionsPage> ui_;
};
