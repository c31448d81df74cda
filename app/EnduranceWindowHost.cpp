/*
 * Implements the endurance test's host over EndurancePage. Inputs come from the page's combo box,
 * edit and check box and from the main window's passwords page. Output goes to the page's log,
 * buttons and progress label. Each call reads or writes the widgets at that moment, and the page
 * reference is the host's only state.
 */
#include "EnduranceWindowHost.h"

#include <QScrollBar>

#include "AppSeams.h"
#include "EndurancePage.h"
#include "PasswordsPage.h"
#include "Status.h"
#include "ui_EndurancePage.h"

EnduranceWindowHost::EnduranceWindowHost(EndurancePage& page)
    : MainWindowHost(*page.mainWindow()), page_(page) {}

std::string EnduranceWindowHost::passesText() {
    // The combo's text, not its index, so a typed pass count reaches the test as typed.
    return page_.ui()->ComboBox2->currentText().toStdString();
}

std::string EnduranceWindowHost::pauseText() {
    return page_.ui()->Edit1->text().toStdString();
}

bool EnduranceWindowHost::skipFiscal() {
    return page_.ui()->CheckBox1->isChecked();
}

int EnduranceWindowHost::testCashier() {
    return page_.mainWindow()->passwordsPage().testCashier();
}

std::string EnduranceWindowHost::cashierPassword() {
    return page_.mainWindow()->passwordsPage().cashierPassword();
}

std::string EnduranceWindowHost::programmingPassword() {
    return page_.mainWindow()->passwordsPage().programmingPassword();
}

std::string EnduranceWindowHost::reportsPassword() {
    return page_.mainWindow()->passwordsPage().reportsPassword();
}

int EnduranceWindowHost::timerWaitMs() {
    return page_.timerWaitMs();
}

void EnduranceWindowHost::appendLog(const std::string& line) {
    page_.ui()->RichEdit1->appendPlainText(QString::fromStdString(line));
}

void EnduranceWindowHost::setButtons(bool startEnabled, bool stopEnabled) {
    page_.ui()->Button3->setEnabled(startEnabled);
    page_.ui()->Button4->setEnabled(stopEnabled);
}

void EnduranceWindowHost::showProgress(int pass, int passes, int subtest) {
    page_.ui()->LabelProgress->setText(
        QStringLiteral("Проход %1 из %2, подтест %3").arg(pass).arg(passes).arg(subtest));
}

void EnduranceWindowHost::scrollLog() {
    QScrollBar* bar = page_.ui()->RichEdit1->verticalScrollBar();
    // Scrolling to the maximum brings the newest line into view, and repaint draws it now rather
    // than at the next event pass.
    bar->setValue(bar->maximum());
    page_.ui()->RichEdit1->repaint();
}

void EnduranceWindowHost::showStateDialogAndEnd() {
    page_.stateDialog()->ShowAndEndApplication();
}

void EnduranceWindowHost::endApplication() {
    app::TerminateApplication();
}
