#include "EndurancePage.h"

#include "ui_EndurancePage.h"

EndurancePage::EndurancePage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::EndurancePage>()) {
    ui_->setupUi(this);
}

EndurancePage::~EndurancePage() = default;

void EndurancePage::attach(TForm1* mainWindow, TForm4* stateDialog) {
    mainWindow_ = mainWindow;
    stateDialog_ = stateDialog;
}
