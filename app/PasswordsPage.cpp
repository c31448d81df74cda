/*
 * A page that changes and resets operator passwords through its own combo boxes and buttons, and
 * also holds the test cashier and three test passwords that other code reads. The constructor
 * connects two combo boxes that enable the command buttons and two buttons that each send one
 * command through a PageHost built over this page. FillDefaults fills the test fields. A caller
 * checks testPasswordsFit before using the password getters, since those convert the typed text
 * with PrinterText.
 */
#include "PasswordsPage.h"

#include "AnswerText.h"
#include "OperatorPasswords.h"
#include "PageHost.h"
#include "ui_PasswordsPage.h"

PasswordsPage::PasswordsPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::PasswordsPage>()) {
    ui_->setupUi(this);
    // A selection only enables Button22; nothing here disables it again.
    connect(ui_->ComboBox7, &QComboBox::currentIndexChanged, this, &PasswordsPage::ComboBox7Change);
    connect(ui_->ComboBox9, &QComboBox::currentIndexChanged, this, &PasswordsPage::ComboBox9Change);
    connect(ui_->Button22, &QPushButton::clicked, this, &PasswordsPage::Button22Click);
    connect(ui_->Button23, &QPushButton::clicked, this, &PasswordsPage::Button23Click);
}

PasswordsPage::~PasswordsPage() = default;

void PasswordsPage::FillDefaults() {
    {
        // The blocker mutes ComboBox8's signals only inside this inner scope, so setting the
        // default index notifies no slot.
        const QSignalBlocker quiet(ui_->ComboBox8);
        ui_->ComboBox8->setCurrentIndex(0);
    }
    for (QLineEdit* password : {ui_->Edit21, ui_->Edit22, ui_->Edit23})
        password->setText(QStringLiteral("7419"));
}

int PasswordsPage::testCashier() const {
    // Free text typed into the box matches no item: no cashier.
    const QComboBox* box = ui_->ComboBox8;
    const int index = box->currentIndex();
    // Index -1 means nothing is selected. If the box's text was edited so that it no longer equals
    // the selected item's text, that also counts as no cashier. Example: item 2 selected and
    // unchanged gives operator 3.
    if (index < 0 || box->currentText() != box->itemText(index)) return 0;
    return index + 1;
}

bool PasswordsPage::testPasswordsFit() const {
    // Each edit is paired with the field name that PrinterField receives for that edit.
    const std::pair<const QLineEdit*, QString> passwords[] = {
        {ui_->Edit21, QStringLiteral("Пароль кассира")},
        {ui_->Edit22, QStringLiteral("Пароль оператора по программированию")},
        {ui_->Edit23, QStringLiteral("Пароль оператора по отчетам")}};
    // The loop stops at the first edit that does not fit, so only one reason is shown.
    for (const auto& [edit, field] : passwords)
        if (!PrinterField(edit->text(), field, FieldPlace::Middle)) return false;
    return true;
}

std::string PasswordsPage::cashierPassword() const {
    return PrinterText(ui_->Edit21->text());
}
std::string PasswordsPage::programmingPassword() const {
    return PrinterText(ui_->Edit22->text());
}
std::string PasswordsPage::reportsPassword() const {
    return PrinterText(ui_->Edit23->text());
}

void PasswordsPage::ComboBox7Change() {
    // Once enabled, the button stays enabled even if the index later returns to -1.
    if (ui_->ComboBox7->currentIndex() >= 0) ui_->Button22->setEnabled(true);
}

void PasswordsPage::ComboBox9Change() {
    if (ui_->ComboBox9->currentIndex() >= 0) ui_->Button23->setEnabled(true);
}

// The window is painted before a password command; the engine lets events through around it.
void PasswordsPage::Button22Click() {
    // The operator number is the combo position + 1, so position 0 is operator 1. Both passwords
    // are taken with toStdString, which gives UTF-8, not the PrinterText conversion used for the
    // test passwords.
    const PasswordChange change{ui_->ComboBox7->currentIndex() + 1,
                                ui_->Edit19->text().toStdString(),
                                ui_->Edit20->text().toStdString()};
    window()->repaint();
    PageHost host(*this);
    ChangeOperatorPassword(host, change);
}

void PasswordsPage::Button23Click() {
    // The reset takes its operator number the same way, from ComboBox9.
    const PasswordReset reset{ui_->ComboBox9->currentIndex() + 1,
                              ui_->Edit24->text().toStdString()};
    window()->repaint();
    PageHost host(*this);
    ResetOperatorPasswordTo7419(host, reset);
}
