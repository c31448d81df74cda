/*
 * Runs the endurance test from its page and keeps the test's log. The start button checks the
 * passwords page and then runs an EnduranceRun over an EnduranceWindowHost, which reads this
 * page's inputs and writes to its log. Stop swaps the button states and raises the main window's
 * StopRequested flag. The log can be saved line by line or cleared.
 */
#include "EndurancePage.h"

#include "AppSeams.h"
#include "EnduranceRun.h"
#include "EnduranceWindowHost.h"
#include "Mainform.h"
#include "MessageBox.h"
#include "PasswordsPage.h"
#include "TestLog.h"
#include "ui_EndurancePage.h"

EndurancePage::EndurancePage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::EndurancePage>()) {
    ui_->setupUi(this);
    connect(ui_->Button3, &QPushButton::clicked, this, &EndurancePage::Button3Click);
    connect(ui_->Button4, &QPushButton::clicked, this, &EndurancePage::Button4Click);
    connect(ui_->Button5, &QPushButton::clicked, this, &EndurancePage::Button5Click);
    connect(ui_->Button6, &QPushButton::clicked, this, &EndurancePage::Button6Click);
}

EndurancePage::~EndurancePage() = default;

void EndurancePage::selectOnePass() {
    ui_->ComboBox2->setCurrentIndex(0);
}

void EndurancePage::attach(TForm1* mainWindow, TForm4* stateDialog) {
    mainWindow_ = mainWindow;
    stateDialog_ = stateDialog;
}

void EndurancePage::Button3Click() {
    // A false result ends the click without building a host or running anything.
    if (!mainWindow_->passwordsPage().testPasswordsFit()) return;
    EnduranceWindowHost host(*this);
    EnduranceRun(host).run();
    // run returns only after the test ends, so the progress label is cleared once the run is over.
    ui_->LabelProgress->clear();
}

void EndurancePage::Button4Click() {
    ui_->Button4->setEnabled(false);
    ui_->Button3->setEnabled(true);
    mainWindow_->runState().StopRequested = true;
}

void EndurancePage::Button5Click() {
    const QString path = app::AskSaveFileName(this, app::AllFilesFilter());
    if (path.isEmpty()) return;
    std::vector<std::string> lines;
    const QString text = ui_->RichEdit1->toPlainText();
    // An empty document gives no lines, where splitting its empty text would give one empty line.
    if (!ui_->RichEdit1->document()->isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines.push_back(line.toStdString());
    std::string error;
    // A failed save shows the error text from SaveTestLog in a warning; a cancelled dialog
    // returned earlier.
    if (!SaveTestLog(lines, path.toStdString(), error))
        ShowWarning("Не удалось сохранить журнал теста:\n" + error);
}

void EndurancePage::Button6Click() {
    ui_->RichEdit1->clear();
}
