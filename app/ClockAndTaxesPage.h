#pragma once

#include <QDateTime>
#include <QWidget>
#include <memory>

#include "ClockAndTaxesControls.h"

namespace Ui {
class ClockAndTaxesPage;
}

// Page "Установка даты-времени и налоги": the printer's clock from the date and time boxes, which
// follow the PC's clock until a person edits them or the printer's clock is read into them, and
// the tax rates of groups А to Г.
class ClockAndTaxesPage : public QWidget, private ClockAndTaxesControls {
    Q_OBJECT
  public:
    explicit ClockAndTaxesPage(QWidget* parent = nullptr);
    ~ClockAndTaxesPage() override;

    Ui::ClockAndTaxesPage* ui() const { return ui_.get(); }

    // The boxes at the PC's clock, the markers cleared, the tax grid at its defaults: once, when
    // the main window first shows.
    void FillDefaults();

    // A person changed the date of DateEdit3 (in its calendar) or the text of Edit39; the
    // page's own fills of the boxes do not count.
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
    void setClockButtonsEnabled(bool enabled) override;
    void showPrinterClock(const std::string& date, const std::string& time) override;
    void takeClockReading() override;
    void clockWasSet() override;
    void showTaxRows(const TaxRows& rows) override;
    void paintNow() override;

    void fillBoxes(const QDateTime& now, bool date, bool time);
    void dateChanged();
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;

    std::unique_ptr<Ui::ClockAndTaxesPage> ui_;
    bool fillingBoxes_ = false;       // the page itself is writing the boxes
    bool printerClockShown_ = false;  // the boxes hold the printer's clock as last read
    bool pressOnCurrentCell_ = false;  // the last press in the grid met the selected cell
};
