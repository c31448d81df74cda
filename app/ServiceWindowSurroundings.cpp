/*
 * Serves a service operation on a page. The main window is found once, at construction, and each
 * password query then reads page TabSheet8 at call time. Messages and event pumping go to app-wide
 * functions, and BusyCode goes to the window's field.
 */
#include "ServiceWindowSurroundings.h"

#include <QWidget>

#include "AppSeams.h"
#include "Mainform.h"
#include "MessageBox.h"
#include "PasswordsPage.h"
#include "ui_Mainform.h"

namespace {

// The printer's default operator password, for a page shown outside the main window.
const char* const kDefaultPassword = "7419";

}  // namespace

ServiceWindowSurroundings::ServiceWindowSurroundings(QWidget& page)
    : mainWindow_(qobject_cast<TForm1*>(page.window())) {}

int ServiceWindowSurroundings::testCashier() {
    return mainWindow_ ? mainWindow_->ui()->TabSheet8->testCashier() : 1;
}

std::string ServiceWindowSurroundings::cashierPassword() {
    return mainWindow_ ? mainWindow_->ui()->TabSheet8->cashierPassword() : kDefaultPassword;
}

std::string ServiceWindowSurroundings::programmingPassword() {
    return mainWindow_ ? mainWindow_->ui()->TabSheet8->programmingPassword() : kDefaultPassword;
}

std::string ServiceWindowSurroundings::reportsPassword() {
    return mainWindow_ ? mainWindow_->ui()->TabSheet8->reportsPassword() : kDefaultPassword;
}

void ServiceWindowSurroundings::showMessage(const std::string& text) {
    ShowMessage(text);
}

void ServiceWindowSurroundings::showWarning(const std::string& text) {
    ShowWarning(text);
}

void ServiceWindowSurroundings::pumpEvents() {
    app::PumpEvents();
}

int& ServiceWindowSurroundings::BusyCode() {
    // A reference is returned, so the caller's writes land in the window's BusyCode, which other
    // code using that window shares. Without a window they land in this object's own counter,
    // which lasts only as long as this object.
    return mainWindow_ ? mainWindow_->BusyCode : ownBusyCode_;
}
