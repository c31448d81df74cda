#include "ServicePageHost.h"

#include <QWidget>

#include "AppSeams.h"
#include "Mainform.h"
#include "MessageBox.h"
#include "PasswordsPage.h"

namespace {

// The printer's default operator password, for a page shown outside the main window.
const char* const kDefaultPassword = "7419";

}  // namespace

ServicePageHost::ServicePageHost(QWidget& page)
    : mainWindow_(qobject_cast<TForm1*>(page.window())) {}

void ServicePageHost::show(const std::string& text, MessageKind kind) {
    ShowMessage(text, kind);
}

void ServicePageHost::letEventsThrough() {
    app::LetEventsThroughAtCheckpoint();
}

void ServicePageHost::pumpEvents() {
    app::PumpEvents();
}

void ServicePageHost::wait(int milliseconds) {
    app::WaitPainting(milliseconds);
}

RunState& ServicePageHost::runState() {
    return mainWindow_ ? mainWindow_->runState() : ownState_;
}

int ServicePageHost::testCashier() {
    return mainWindow_ ? mainWindow_->passwordsPage().testCashier() : 1;
}

std::string ServicePageHost::cashierPassword() {
    return mainWindow_ ? mainWindow_->passwordsPage().cashierPassword() : kDefaultPassword;
}

std::string ServicePageHost::programmingPassword() {
    return mainWindow_ ? mainWindow_->passwordsPage().programmingPassword() : kDefaultPassword;
}

std::string ServicePageHost::reportsPassword() {
    return mainWindow_ ? mainWindow_->passwordsPage().reportsPassword() : kDefaultPassword;
}
