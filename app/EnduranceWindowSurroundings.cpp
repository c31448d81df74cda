#include "EnduranceWindowSurroundings.h"

#include <QScrollBar>

#include "AppSeams.h"
#include "EndurancePage.h"
#include "Mainform.h"
#include "MessageBox.h"
#include "Status.h"
#include "ui_EndurancePage.h"
#include "ui_Mainform.h"

std::string EnduranceWindowSurroundings::passesText() {
    return page_.ui()->ComboBox2->currentText().toStdString();
}

std::string EnduranceWindowSurroundings::pauseText() {
    return page_.ui()->Edit1->text().toStdString();
}

bool EnduranceWindowSurroundings::skipFiscal() {
    return page_.ui()->CheckBox1->isChecked();
}

int EnduranceWindowSurroundings::testCashier() {
    return page_.mainWindow()->ui()->TabSheet8->testCashier();
}

std::string EnduranceWindowSurroundings::cashierPassword() {
    return page_.mainWindow()->ui()->TabSheet8->cashierPassword();
}

std::string EnduranceWindowSurroundings::programmingPassword() {
    return page_.mainWindow()->ui()->TabSheet8->programmingPassword();
}

std::string EnduranceWindowSurroundings::reportsPassword() {
    return page_.mainWindow()->ui()->TabSheet8->reportsPassword();
}

int EnduranceWindowSurroundings::timerWaitMs() {
    return page_.timerWaitMs();
}

void EnduranceWindowSurroundings::appendLog(const std::string& line) {
    page_.ui()->RichEdit1->appendPlainText(QString::fromStdString(line));
}

void EnduranceWindowSurroundings::showMessage(const std::string& text, MessageKind kind) {
    ShowMessage(text, kind);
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
    bar->setValue(bar->maximum());
    page_.ui()->RichEdit1->repaint();
}

void EnduranceWindowSurroundings::letEventsThrough() {
    app::LetEventsThroughAtCheckpoint();
}

// The window keeps painting; "Стоп", "Отключить" and closing the window end the wait early (the
// run then stops at the checkpoint that follows); other clicks and keys are dropped.
void EnduranceWindowSurroundings::wait(int milliseconds) {
    app::WaitPainting(milliseconds);
}

void EnduranceWindowSurroundings::showStateDialogAndEnd() {
    page_.stateDialog()->ShowAndEndApplication();
}

void EnduranceWindowSurroundings::endApplication() {
    app::TerminateApplication();
}

bool& EnduranceWindowSurroundings::StopRequested() {
    return page_.mainWindow()->StopRequested;
}
int& EnduranceWindowSurroundings::BusyCode() {
    return page_.mainWindow()->BusyCode;
}
int& EnduranceWindowSurroundings::TotalErrors() {
    return page_.mainWindow()->TotalErrors;
}
bool& EnduranceWindowSurroundings::LongTestRunning() {
    return page_.mainWindow()->LongTestRunning;
}
