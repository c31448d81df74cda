/*
 * Answers each password query from the main window's Passwords page, read at the moment of the
 * call.
 */
#include "ServicePageHost.h"

#include "Mainform.h"
#include "PasswordsPage.h"

namespace {

// The printer's default operator password, for a page shown outside the main window.
const char* const kDefaultPassword = "7419";

}  // namespace

// With no main window the answers are operator 1 and the default password.
int ServicePageHost::testCashier() {
    return mainWindow() ? mainWindow()->passwordsPage().testCashier() : 1;
}

std::string ServicePageHost::cashierPassword() {
    return mainWindow() ? mainWindow()->passwordsPage().cashierPassword() : kDefaultPassword;
}

std::string ServicePageHost::programmingPassword() {
    return mainWindow() ? mainWindow()->passwordsPage().programmingPassword() : kDefaultPassword;
}

std::string ServicePageHost::reportsPassword() {
    return mainWindow() ? mainWindow()->passwordsPage().reportsPassword() : kDefaultPassword;
}
