#include "ExtraFunctionsPage.h"

#include "ui_ExtraFunctionsPage.h"

ExtraFunctionsPage::ExtraFunctionsPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ExtraFunctionsPage>()) {
    ui_->setupUi(this);
}

ExtraFunctionsPage::~ExtraFunctionsPage() = default;
