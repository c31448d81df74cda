#include "CashiersPage.h"

#include "AnswerText.h"
#include "Commands.h"
#include "MessageBox.h"
#include "Results.h"
#include "ui_CashiersPage.h"

namespace {

constexpr int kCashiers = 13;
constexpr int kOperatorInfoFields = 7;  // number, receipts, sales, three sums, name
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
    if (now == kSkip) setCell(row, 3, kWrite);
    if (now == kWrite) setCell(row, 3, kSkip);
}

void CashiersPage::Button34Click() {
    ResultState& results = MainWindowResults();
    for (int n = 1; n <= kCashiers; ++n) {
        results.ErrorCount = 0;  // a count left by an earlier operation is not this row's
        GetOperatorInfo(0, PrinterResults, 0, n);
        // The name is field 6: an answer without it is no reading, and a blank put into the row
        // would be sent as the cashier's name by the next "Записать".
        if (results.ErrorCount > 0 || results.LastResult.NumFields < kOperatorInfoFields) {
            ShowWarning("Ошибка чтения информации об операторе!");
            return;
        }
        setCell(n, 2, AnswerFieldsFrom(results.LastResult, 6));
    }
    ShowMessage("Успешно!");
}

// Every row to write is checked before the first is sent: a password with a comma or a character
// the printer cannot take refuses the whole write, naming the cashier and the field.
void CashiersPage::Button32Click() {
    struct Row {
        int number;
        std::string password;
        std::string name;
    };
    std::vector<Row> rows;
    for (int n = 1; n <= kCashiers; ++n) {
        if (cell(n, 3) == kSkip) continue;
        const std::optional<std::string> password = PrinterField(
            cell(n, 1), QStringLiteral("Пароль кассира %1").arg(n), FieldPlace::Middle);
        if (!password) return;
        const std::optional<std::string> name =
            PrinterField(cell(n, 2), QStringLiteral("Имя кассира %1").arg(n), FieldPlace::Last);
        if (!name) return;
        rows.push_back({n, *password, *name});
    }
    ResultState& results = MainWindowResults();
    for (const Row& row : rows) {
        results.ErrorCount = 0;  // a count left by an earlier operation is not this row's
        SetOperatorName(0, PrinterResults, 0, row.number, row.password.c_str(), row.name.c_str());
        if (results.ErrorCount > 0) {
            ShowWarning("Ошибка записи информации об операторе!");
            return;
        }
    }
    ShowMessage("Успешно!");
}
