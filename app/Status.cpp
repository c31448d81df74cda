#include "Status.h"

#include <QHideEvent>
#include <QShowEvent>

#include "AppSeams.h"
#include "SeamMessages.h"
#include "ui_Status.h"

TForm4::TForm4(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm4>()) {
    ui_->setupUi(this);
    move(234, 188);
    setModal(true);
    BindStateDialogResults(&results_);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

TForm4::~TForm4() {
    BindStateDialogResults(nullptr);
}

// The opening queries run once per opening: a restore from the taskbar shows the dialog again
// without opening it anew.
void TForm4::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (openedQueriesDone_) return;
    openedQueriesDone_ = true;
    FormActivate();
}

void TForm4::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) openedQueriesDone_ = false;  // closed, not minimised
}

// The memo is not emptied first: each line found is added to what it holds.
void TForm4::FormActivate() {
    SeamMessages messages;
    CheckPrinterState(messages, *this);
}

void TForm4::listProblem(const std::string& line) {
    ui_->Memo1->appendPlainText(QString::fromStdString(line));
}

void TForm4::Button1Click() {
    accept();
}

void TForm4::ShowAndEndApplication() {
    exec();
    app::TerminateApplication();
}
