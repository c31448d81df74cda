/*
 * Gives an endurance run its surroundings from EndurancePage. The pass count, pause and
 * skip-fiscal choice come from the page's widgets, and the cashier and passwords from the main
 * window's passwords page. The log, buttons and progress label are the outputs. Every method reads
 * or writes the widgets when it is called, with the page reference as the only state, the same way
 * EnduranceWindowHost works.
 */
#include "EnduranceWindowSurroundings.h"

#include <QScrollBar>

#include "AppSeams.h"
#include "EndurancePage.h"
#include "PasswordsPage.h"
#include "Status.h"
#include "ui_EndurancePage.h"

EnduranceWindowSurroundings::EnduranceWindowSurroundings(EndurancePage& page)
    : MainWindowSurroundings(*page.mainWindow()), page_(page) {}

std::string EnduranceWindowSurroundings::passesText() {
    return page_.ui()->ComboBox2->currentText().toStdString();
}

std::string EnduranceWindowSurroundings::pauseText() {
    // Returned exactly as typed; reading a number from it is left to the caller.
    return page_.ui()->Edit1->text().toStdString();
}

bool EnduranceWindowSurroundings::skipFiscal() {
    return page_.ui()->CheckBox1->isChecked();
}

int EnduranceWindowSurroundings::testCashier() {
    return page_.mainWindow()->passwordsPage().testCashier();
}

std::string EnduranceWindowSurroundings::cashierPassword() {
    return page_.mainWindow()->passwordsPage().cashierPassword();
}

std::string EnduranceWindowSurroundings::programmingPassword() {
    return page_.mainWindow()->passwordsPage().programmingPassword();
}

std::string EnduranceWindowSurroundings::reportsPassword() {
    return page_.mainWindow()->passwordsPage().reportsPassword();
}

int EnduranceWindowSurroundings::timerWaitMs() {
    // The page's value, 60000 ms unless setTimerWaitMs changed it.
    return page_.timerWaitMs();
}

void EnduranceWindowSurroundings::appendLog(const std::string& line) {
    page_.ui()->RichEdit1->appendPlainText(QString::fromStdString(line));
}

void EnduranceWindowSurroundings::setButtons(bool startEnabled, bool stopEnabled) {
    page_.ui()->Button3->setEnabled(startEnabled);
    page_.ui()->Button4->setEnabled(stopEnabled);
}

void EnduranceWindowSurroundings::showProgress(int pass, int passes, int subtest) {
    page_.ui()->LabelProgress->setText(
        QStringLiteral("Проход %1 из %2, подтест %3").arg(pass).arg(passes).arg(subtest));
}

void EnduranceWindowSurroundings::scrollLog() {
    QScrollBar* bar = page_.ui()->RichEdit1->verticalScrollBar();
    // Scrolling to the maximum shows the newest line, and repaint draws it without waiting for the
    // event loop.
    bar->setValue(bar->maximum());
    page_.ui()->RichEdit1->repaint();
}

void EnduranceWindowSurroundings::showStateDialogAndEnd() {
    page_.stateDialog()->ShowAndEndApplication();
}

void EnduranceWindowSurroundings::endApplication() {
    app::TerminateApplication();
}
