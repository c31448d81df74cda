#include "PasswordsPage.h"

#include "AnswerText.h"
#include "AppSeams.h"
#include "Commands.h"
#include "MessageBox.h"
#include "Results.h"
#include "ui_PasswordsPage.h"

PasswordsPage::PasswordsPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::PasswordsPage>()) {
    ui_->setupUi(this);
    connect(ui_->ComboBox7, &QComboBox::currentIndexChanged, this, &PasswordsPage::ComboBox7Change);
    connect(ui_->ComboBox9, &QComboBox::currentIndexChanged, this, &PasswordsPage::ComboBox9Change);
    connect(ui_->Button22, &QPushButton::clicked, this, &PasswordsPage::Button22Click);
    connect(ui_->Button23, &QPushButton::clicked, this, &PasswordsPage::Button23Click);
}

PasswordsPage::~PasswordsPage() = default;

void PasswordsPage::FillDefaults() {
    {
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
    if (index < 0 || box->currentText() != box->itemText(index)) return 0;
    return index + 1;
}

bool PasswordsPage::testPasswordsFit() const {
    const std::pair<const QLineEdit*, QString> passwords[] = {
        {ui_->Edit21, QStringLiteral("Пароль кассира")},
        {ui_->Edit22, QStringLiteral("Пароль оператора по программированию")},
        {ui_->Edit23, QStringLiteral("Пароль оператора по отчетам")}};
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
    if (ui_->ComboBox7->currentIndex() >= 0) ui_->Button22->setEnabled(true);
}

void PasswordsPage::ComboBox9Change() {
    if (ui_->ComboBox9->currentIndex() >= 0) ui_->Button23->setEnabled(true);
}

// One password command with the window painted and events let through around it, then its
// verdict.
void PasswordsPage::runPasswordCommand(const std::function<void()>& command, const char* failure,
                                       const char* success) {
    ResultState& results = MainWindowResults();
    window()->repaint();
    results.ErrorCount = 0;
    app::PumpEvents();
    command();
    app::PumpEvents();
    if (results.ErrorCount > 0)
        ShowWarning(failure);
    else
        ShowMessage(success);
}

// A password is a field in the middle of its command, or is meant to be typed into one later:
// none may hold a comma.
void PasswordsPage::Button22Click() {
    const std::optional<std::string> oldPassword =
        PrinterField(ui_->Edit19->text(), QStringLiteral("Старый пароль"), FieldPlace::Middle);
    if (!oldPassword) return;
    const std::optional<std::string> newPassword =
        PrinterField(ui_->Edit20->text(), QStringLiteral("Новый пароль"), FieldPlace::Middle);
    if (!newPassword) return;
    const int number = ui_->ComboBox7->currentIndex() + 1;
    runPasswordCommand(
        [&] {
            SetOperatorPassword(0, PrinterResultsx, 0, number, oldPassword->c_str(),
                                newPassword->c_str());
        },
        "Ошибка установки нового пароля кассира", "Новый пароль установлен!");
}

void PasswordsPage::Button23Click() {
    const std::optional<std::string> administrator = PrinterField(
        ui_->Edit24->text(), QStringLiteral("Пароль Администратора"), FieldPlace::Middle);
    if (!administrator) return;
    const int number = ui_->ComboBox9->currentIndex() + 1;
    runPasswordCommand(
        [&] { ResetOperatorPassword(0, PrinterResultsx, 0, number, administrator->c_str()); },
        "Ошибка обнуления пароля кассира", "Пароль обнулен, новое значение пароля - 7419");
}
