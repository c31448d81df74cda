/*
 * Grid page for the cashiers: row 0 is the header, and rows 1 to kCashiers each hold a number, a
 * password, a name and a "Запись" cell that a press toggles between writing and skipping. Reading
 * fills only the name column through a CashierGridControls callback. Writing gathers the rows not
 * marked to skip and hands them to WriteCashierNames. setCell replaces the whole item, so each
 * cell's flags and background are set afresh from its position.
 */
#include "CashiersPage.h"

#include "CashierNames.h"
#include "PageHost.h"
#include "ui_CashiersPage.h"

namespace {

const QString kWrite = QStringLiteral("выполнить");
const QString kSkip = QStringLiteral("не выполнять");

}  // namespace

CashiersPage::CashiersPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CashiersPage>()) {
    ui_->setupUi(this);
    const int widths[4] = {80, 64, 252, 81};
    for (int column = 0; column < 4; ++column)
        ui_->StringGrid2->setColumnWidth(column, widths[column]);
    connect(ui_->StringGrid2, &QTableWidget::cellPressed, this,
            [this](int row, int column) { StringGrid2SelectCell(column, row); });
    connect(ui_->Button34, &QPushButton::clicked, this, &CashiersPage::Button34Click);
    connect(ui_->Button32, &QPushButton::clicked, this, &CashiersPage::Button32Click);
}

CashiersPage::~CashiersPage() = default;

QString CashiersPage::cell(int row, int column) const {
    const QTableWidgetItem* item = ui_->StringGrid2->item(row, column);
    return item ? item->text() : QString();
}

// Row 0 and column 0 are fixed; passwords and names are edited in place; "Запись" toggles.
void CashiersPage::setCell(int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Column 3 is read-only, so only a press changes it, never typing.
    if (row == 0 || column == 0 || column == 3) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (row == 0 || column == 0) item->setBackground(palette().button());
    ui_->StringGrid2->setItem(row, column, item);
}

void CashiersPage::FillDefaults() {
    const QString header[4] = {QStringLiteral("№ кассира"), QStringLiteral("Пароль"),
                               QStringLiteral("Имя"), QStringLiteral("Запись")};
    for (int column = 0; column < 4; ++column) setCell(0, column, header[column]);
    for (int n = 1; n <= kCashiers; ++n) {
        setCell(n, 0, QString::number(n));
        setCell(n, 1, QStringLiteral("7419"));
        setCell(n, 2, QStringLiteral("Оператор %1").arg(n));
        setCell(n, 3, kWrite);
    }
}

void CashiersPage::StringGrid2SelectCell(int column, int row) {
    if (row <= 0 || column != 3) return;
    const QString now = cell(row, 3);
    // Both checks test the value read before either change, so the second check cannot undo the
    // first; any other text is left as it is.
    if (now == kSkip) setCell(row, 3, kWrite);
    if (now == kWrite) setCell(row, 3, kSkip);
}

// The names read go into column 2 of their rows; passwords and "Запись" stay as they are.
void CashiersPage::Button34Click() {
    struct GridNames : CashierGridControls {
        explicit GridNames(CashiersPage& page) : page(page) {}
        // The cashier number is used directly as the grid row, since row n holds cashier n.
        void showName(int number, const std::string& name) override {
            page.setCell(number, 2, QString::fromStdString(name));
        }
        CashiersPage& page;
    } names(*this);
    PageHost host(*this);
    ReadCashierNames(host, names);
}

// The rows whose "Запись" does not read "не выполнять", with their passwords and names as typed.
void CashiersPage::Button32Click() {
    std::vector<CashierRow> rows;
    // A "Запись" cell with any text other than "не выполнять", even an empty one, is written.
    for (int n = 1; n <= kCashiers; ++n)
        if (cell(n, 3) != kSkip)
            rows.push_back({n, cell(n, 1).toStdString(), cell(n, 2).toStdString()});
    PageHost host(*this);
    WriteCashierNames(host, rows);
}
