#include "ClockAndTaxesPage.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include "CalendarDateBox.h"
#include "ClockAndTaxesOperations.h"
#include "NaturalWidths.h"
#include "PcClock.h"
#include "Reports.h"
#include "ServicePageHost.h"
#include "ui_ClockAndTaxesPage.h"

namespace {

constexpr int kGridColumnWidths[] = {64, 44, 98, 97};
constexpr int kUntaxedRow = 5;
constexpr int kRateColumn = 2;
constexpr int kActionColumn = 3;

const char* const kTaxGridDefaults[6][4] = {
    {"№", "Group", "Rate", "Action"}, {"1", "А", "20.00", "Разрешён"},
    {"2", "Б", "00.00", "Разрешён"},  {"3", "В", "00.00", "Разрешён"},
    {"4", "Г", "00.00", "Разрешён"},  {"5", "Д", "UnTaxed", "Разрешён"},
};

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

ClockAndTaxesPage::ClockAndTaxesPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ClockAndTaxesPage>()) {
    ui_->setupUi(this);
    GiveSpareWidthToTheEnd(*ui_->clockLayout);
    for (int column = 0; column < 4; ++column)
        ui_->StringGrid1->setColumnWidth(column, kGridColumnWidths[column]);
    ui_->StringGrid1->setMinimumWidth(64 + 44 + 98 + 97 + 2 * ui_->StringGrid1->frameWidth() + 2);
    ui_->StringGrid1->setFixedHeight(6 * 24 + 2 * ui_->StringGrid1->frameWidth() + 2);
    // The date is picked in the calendar, never typed.
    KeepToCalendar(*ui_->DateEdit3);
    QCalendarWidget* calendar = ui_->DateEdit3->calendarWidget();
    connect(calendar, &QCalendarWidget::clicked, this, &ClockAndTaxesPage::DateEdit3AcceptDate);
    connect(calendar, &QCalendarWidget::activated, this, &ClockAndTaxesPage::DateEdit3AcceptDate);
    connect(ui_->DateEdit3, &QDateEdit::dateChanged, this, &ClockAndTaxesPage::dateChanged);
    connect(ui_->RxClock1, &ClockDisplay::timeAsked, this, &ClockAndTaxesPage::RxClock1GetTime);
    connect(ui_->RxClock1, &ClockDisplay::clicked, this, &ClockAndTaxesPage::RxClock1Click);
    connect(ui_->Edit39, &QLineEdit::textChanged, this, &ClockAndTaxesPage::Edit39Change);
    connect(ui_->Button31, &QPushButton::clicked, this, &ClockAndTaxesPage::Button31Click);
    connect(ui_->Button30, &QPushButton::clicked, this, &ClockAndTaxesPage::Button30Click);
    // Selecting a cell, with the mouse or the keys, runs the select-cell handler once; a click on
    // the cell already selected selects nothing new and runs it too.
    connect(ui_->StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { StringGrid1SelectCell(column, row); });
    ui_->StringGrid1->viewport()->installEventFilter(this);
    connect(ui_->StringGrid1, &QTableWidget::cellPressed, this, [this](int row, int column) {
        if (pressOnCurrentCell_) StringGrid1SelectCell(column, row);
    });
    connect(ui_->Button36, &QPushButton::clicked, this, &ClockAndTaxesPage::Button36Click);
    connect(ui_->Button33, &QPushButton::clicked, this, &ClockAndTaxesPage::Button33Click);
    connect(ui_->Button35, &QPushButton::clicked, this, &ClockAndTaxesPage::Button35Click);
}

ClockAndTaxesPage::~ClockAndTaxesPage() = default;

// Notes whether a press in the grid meets the cell already selected, before the grid moves
// the selection.
bool ClockAndTaxesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->StringGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex pressed = ui_->StringGrid1->indexAt(press->position().toPoint());
        pressOnCurrentCell_ = pressed.isValid() && pressed == ui_->StringGrid1->currentIndex();
    }
    return QWidget::eventFilter(watched, event);
}

// The page's own writing of the boxes from one reading of the PC clock; it is no edit.
void ClockAndTaxesPage::fillBoxes(const QDateTime& now, bool date, bool time) {
    const QScopedValueRollback filling(fillingBoxes_, true);
    if (time) ui_->Edit39->setText(now.time().toString(QStringLiteral("hh:mm")));
    if (date) ui_->DateEdit3->setDate(now.date());
}

void ClockAndTaxesPage::FillDefaults() {
    DateEdited = false;
    TimeEdited = false;
    printerClockShown_ = false;
    const QDateTime now = app::PcNow();
    ui_->Label59->setText(now.date().toString(QStringLiteral("dd.MM.yy")));
    fillBoxes(now, true, true);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column)
            setCell(row, column, QString::fromUtf8(kTaxGridDefaults[row][column]));
}

void ClockAndTaxesPage::setCell(int row, int column, const QString& text) {
    QTableWidgetItem* item = ui_->StringGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        // The header row and the number column stay fixed, as a grid's title cells do.
        if (row == 0 || column == 0) {
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(palette().button());
        }
        ui_->StringGrid1->setItem(row, column, item);
    }
    item->setText(text);
}

QString ClockAndTaxesPage::cell(int row, int column) const {
    const QTableWidgetItem* item = ui_->StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

// Each tick keeps the boxes that follow the PC clock current, but never touches a date being
// chosen in the open calendar, a time box being typed in, or the printer's clock as read.
void ClockAndTaxesPage::RxClock1GetTime() {
    if (printerClockShown_) return;
    fillBoxes(app::PcNow(), !DateEdited && !CalendarOpen(*ui_->DateEdit3),
              !TimeEdited && !ui_->Edit39->hasFocus());
}

// The time box follows the PC clock again.
void ClockAndTaxesPage::RxClock1Click() {
    TimeEdited = false;
    printerClockShown_ = false;
    fillBoxes(app::PcNow(), !DateEdited && !CalendarOpen(*ui_->DateEdit3), true);
}

void ClockAndTaxesPage::DateEdit3AcceptDate() {
    DateEdited = true;
    printerClockShown_ = false;
}

// A date that changes other than by the page's own fill was chosen by a person: the calendar's
// arrow keys change it before any pick.
void ClockAndTaxesPage::dateChanged() {
    if (!fillingBoxes_) DateEdit3AcceptDate();
}

// A change of the time box other than the page's own fill is a person's edit.
void ClockAndTaxesPage::Edit39Change() {
    if (fillingBoxes_) return;
    TimeEdited = true;
    printerClockShown_ = false;
}

void ClockAndTaxesPage::Button31Click() {
    ServicePageHost host(*this);
    ClockAndTaxesOperations(host, host, *this).setClock();
}

void ClockAndTaxesPage::Button30Click() {
    ServicePageHost host(*this);
    ClockAndTaxesOperations(host, host, *this).readClock();
}

// Rates of rows 1 to 4 are edited in place; a click on an "Action" cell of rows 1 to 4 turns
// the group on or off; row 5, the untaxed group, is shown only.
void ClockAndTaxesPage::StringGrid1SelectCell(int column, int row) {
    QTableWidget* grid = ui_->StringGrid1;
    const bool editable = row >= 1 && row < kUntaxedRow && column == kRateColumn;
    grid->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                   : QAbstractItemView::NoEditTriggers);
    if (row < 1 || row == kUntaxedRow || column != kActionColumn) return;
    const QString action = cell(row, column);
    if (action == QString::fromUtf8(kTaxGroupDisabled))
        setCell(row, column, QString::fromUtf8(kTaxGroupEnabled));
    else if (action == QString::fromUtf8(kTaxGroupEnabled))
        setCell(row, column, QString::fromUtf8(kTaxGroupDisabled));
}

void ClockAndTaxesPage::Button36Click() {
    ServicePageHost host(*this);
    ClockAndTaxesOperations(host, host, *this).readTaxes();
}

void ClockAndTaxesPage::Button33Click() {
    ServicePageHost host(*this);
    ClockAndTaxesOperations(host, host, *this).setTaxes();
}

void ClockAndTaxesPage::Button35Click() {
    ServicePageHost host(*this);
    RunClockPageZReport(host, host);
}

std::string ClockAndTaxesPage::dateText() {
    return ui_->DateEdit3->date().toString(QStringLiteral("dd.MM.yy")).toStdString();
}

std::string ClockAndTaxesPage::timeText() {
    return ui_->Edit39->text().toStdString();
}

TaxRows ClockAndTaxesPage::taxRows() {
    TaxRows rows;
    for (int row = 1; row <= kTaxedGroups; ++row)
        rows[static_cast<std::size_t>(row - 1)] = {cell(row, kRateColumn).toStdString(),
                                                   cell(row, kActionColumn).toStdString()};
    return rows;
}

void ClockAndTaxesPage::setClockButtonsEnabled(bool enabled) {
    ui_->Button31->setEnabled(enabled);
    ui_->Button30->setEnabled(enabled);
}

// The printer's clock stays shown until a person edits a box or the clock is set.
void ClockAndTaxesPage::showPrinterClock(const std::string& date, const std::string& time) {
    // DD.MM.YY, a valid date of the years 2000 to 2099.
    const QString text = Text(date);
    {
        const QScopedValueRollback filling(fillingBoxes_, true);
        ui_->Edit39->setText(Text(time));
        ui_->DateEdit3->setDate(
            QDate(2000 + text.mid(6, 2).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt()));
    }
    DateEdited = false;
    TimeEdited = false;
    printerClockShown_ = true;
}

// What a set sends: the boxes a person edited as they are, the others from one reading of the
// PC clock, so just after midnight the date and the time belong together.
void ClockAndTaxesPage::takeClockReading() {
    printerClockShown_ = false;
    fillBoxes(app::PcNow(), !DateEdited, !TimeEdited);
}

// The boxes follow the PC clock again.
void ClockAndTaxesPage::clockWasSet() {
    DateEdited = false;
    TimeEdited = false;
    printerClockShown_ = false;
    const QDateTime now = app::PcNow();
    ui_->Label59->setText(now.date().toString(QStringLiteral("dd.MM.yy")));
    fillBoxes(now, true, true);
}

void ClockAndTaxesPage::showTaxRows(const TaxRows& rows) {
    for (int row = 1; row <= kTaxedGroups; ++row) {
        const TaxRow& cells = rows[static_cast<std::size_t>(row - 1)];
        setCell(row, kRateColumn, Text(cells.rate));
        setCell(row, kActionColumn, Text(cells.action));
    }
}

void ClockAndTaxesPage::paintNow() {
    QWidget::repaint();
}
