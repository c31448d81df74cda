/*
 * Page whose three buttons each build a ServicePageHost on the page and hand it one printer
 * operation: opening the drawer with Edit9's text, moving service cash in the direction chosen in
 * ComboBox6 with Edit17's text, and deleting unsold articles with the password from Edit18.
 */
#include "CashDrawerPage.h"

#include "AnswerText.h"
#include "DrawerAndCash.h"
#include "ServicePageHost.h"
#include "ui_CashDrawerPage.h"

namespace {

// The item chosen in the cash box; text typed into it chooses none.
CashDirection SelectedDirection(const QComboBox& box) {
    const int index = box.currentIndex();
    // Text typed over the list no longer matches the item's own text, so it counts as no choice;
    // the index -1 set by the constructor also gives None.
    if (index < 0 || box.currentText() != box.itemText(index)) return CashDirection::None;
    // Index 1 is cash-out; index 0 is cash-in.
    return index == 1 ? CashDirection::Out : CashDirection::In;
}

}  // namespace

CashDrawerPage::CashDrawerPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CashDrawerPage>()) {
    ui_->setupUi(this);
    ui_->ComboBox6->setCurrentIndex(-1);
    connect(ui_->Button10, &QPushButton::clicked, this, &CashDrawerPage::Button10Click);
    connect(ui_->Button20, &QPushButton::clicked, this, &CashDrawerPage::Button20Click);
    connect(ui_->Button21, &QPushButton::clicked, this, &CashDrawerPage::Button21Click);
}

CashDrawerPage::~CashDrawerPage() = default;

void CashDrawerPage::selectCashIn() {
    ui_->ComboBox6->setCurrentIndex(0);
}

void CashDrawerPage::Button10Click() {
    ServicePageHost host(*this);
    OpenCashDrawer(host, ui_->Edit9->text().toStdString());
}

void CashDrawerPage::Button20Click() {
    ServicePageHost host(*this);
    MoveServiceCash(host, SelectedDirection(*ui_->ComboBox6),
                    ui_->Edit17->text().toStdString());
}

void CashDrawerPage::Button21Click() {
    const std::optional<std::string> password =
        PrinterField(ui_->Edit18->text(), QStringLiteral("Пароль"), FieldPlace::Last);
    // PrinterField has already shown why the password was refused, so nothing is sent.
    if (!password) return;
    ServicePageHost host(*this);
    DeleteUnsoldArticles(host, *password);
}
