#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class CashiersPage;
}

// Page "Кассиры": the thirteen cashiers' names, read from and written to the printer.
class CashiersPage : public QWidget {
    Q_OBJECT
  public:
    explicit CashiersPage(QWidget* parent = nullptr);
    ~CashiersPage() override;

    Ui::CashiersPage* ui() const { return ui_.get(); }

    // Header, numbers, default passwords and names, every row to be written.
    void FillDefaults();

  public slots:
    void StringGrid2SelectCell(int column, int row);
    void Button34Click();
    void Button32Click();

  private:
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);

    std::unique_ptr<Ui::CashiersPage> ui_;
};
