#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "ClockAndTaxesSurroundings.h"

namespace Ui {
class ClockAndTaxesPage;
}

// Page "Установка даты-времени и налоги": the printer's clock from the date and time boxes, which
// follow the PC's clock until edited, and the tax rates of groups А to Г.
class ClockAndTaxesPage : public QWidget, private ClockAndTaxesSurroundings {
    Q_OBJECT
  public:
    explicit ClockAndTaxesPage(QWidget* parent = nullptr);
    ~ClockAndTaxesPage() override;

    Ui::ClockAndTaxesPage* ui() const { return ui_.get(); }

    // Where the programming operator's password is typed (the passwords page).
    void setProgrammingPassword(std::function<std::string()> password) {
        programmingPassword_ = std::move(password);
    }
    // The Z report of the report operations, for Button35.
    void setZReport(std::function<void()> report) { zReport_ = std::move(report); }

    // The boxes at the PC's clock, the markers cleared, the tax grid at its defaults: once, when
    // the main window first shows.
    void FillDefaults();

    // A date was picked in the calendar of DateEdit3; the time box changed.
    bool DateEdited = false;
    bool TimeEdited = false;

  public slots:
    void RxClock1GetTime();
    void RxClock1Click();
    void DateEdit3AcceptDate();
    void Edit39Change();
    void Button31Click();
    void Button30Click();
    void StringGrid1SelectCell(int column, int row);
    void Button36Click();
    void Button33Click();
    void Button35Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string dateText() override;
    std::string timeText() override;
    TaxRows taxRows() override;
    std::string programmingPassword() override;
    void setClockButtonsEnabled(bool enabled) override;
    void showPrinterClock(const std::string& date, const std::string& time) override;
    void clockWasSet() override;
    void showTaxRows(const TaxRows& rows) override;
    void paintNow() override;

    void showPcDate();
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;

    std::unique_ptr<Ui::ClockAndTaxesPage> ui_;
    std::function<std::string()> programmingPassword_ = [] { return std::string("7419"); };
    std::function<void()> zReport_;
};
