#include "ExtraFunctionsPage.h"

#include "MainWindowSurroundings.h"
#include "PrintTest.h"
#include "ui_ExtraFunctionsPage.h"

namespace {

class PrintTestWindowSurroundings : public MainWindowSurroundings<PrintTestSurroundings> {
  public:
    PrintTestWindowSurroundings(TForm1& window, Ui::ExtraFunctionsPage& page)
        : MainWindowSurroundings(window), page_(page) {}

    std::string characterText() override { return page_.Edit3->text().toStdString(); }
    std::string linesText() override { return page_.Edit7->text().toStdString(); }

  private:
    Ui::ExtraFunctionsPage& page_;
};

}  // namespace

ExtraFunctionsPage::ExtraFunctionsPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::ExtraFunctionsPage>()) {
    ui_->setupUi(this);
    connect(ui_->Button12, &QPushButton::clicked, this, &ExtraFunctionsPage::Button12Click);
}

ExtraFunctionsPage::~ExtraFunctionsPage() = default;

void ExtraFunctionsPage::Button12Click() {
    PrintTestWindowSurroundings surroundings(*mainWindow_, *ui_);
    PrintTest(surroundings).run();
}
