#pragma once

#include <QWidget>
#include <memory>
#include <string>

namespace Ui {
class PasswordsPage;
}

// Page "Пароли": set and reset operator passwords, and the test cashier and passwords that the
// tests and service operations send.
class PasswordsPage : public QWidget {
    Q_OBJECT
  public:
    explicit PasswordsPage(QWidget* parent = nullptr);
    ~PasswordsPage() override;

    Ui::PasswordsPage* ui() const { return ui_.get(); }

    // The start: operator 1 as test cashier, 7419 for the three test passwords.
    void FillDefaults();

    // The test cashier's operator number: the selected position + 1, 0 with none selected.
    int testCashier() const;
    // The test passwords as typed, in Windows-1251.
    // Whether the three test passwords can be sent as typed; shows why not for the first
    // that cannot.
    bool testPasswordsFit() const;
    std::string cashierPassword() const;
    std::string programmingPassword() const;
    std::string reportsPassword() const;

  public slots:
    void ComboBox7Change();
    void Button22Click();
    void ComboBox9Change();
    void Button23Click();

  private:
    std::unique_ptr<Ui::PasswordsPage> ui_;
};
