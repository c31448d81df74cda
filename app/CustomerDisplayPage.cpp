/*
 * Wires the customer display page's four buttons to CustomerDisplayTest runs, each through a host
 * made for that click which reads the page's boxes and shows the running state. The stop button
 * only sets the main window's StopRequested flag and changes no controls itself. Entering the page
 * while BusyCode is zero puts the controls back in their idle state.
 */
#include "CustomerDisplayPage.h"

#include "CustomerDisplayTest.h"
#include "MainWindowHost.h"
#include "ui_CustomerDisplayPage.h"

namespace {

// Hands the test the texts of Edit2, Edit4, Edit5 and Edit6 as std::string and routes showRunning
// back to the page.
class CustomerDisplayWindowHost
    : public MainWindowHost<CustomerDisplayHost> {
  public:
    // attach must have been called first, because the page's main window is dereferenced here.
    explicit CustomerDisplayWindowHost(CustomerDisplayPage& page)
        : MainWindowHost(*page.mainWindow()), page_(page) {}

    std::string repetitionsText() override { return text(page_.ui()->Edit2); }
    std::string characterText() override { return text(page_.ui()->Edit4); }
    std::string upperRowText() override { return text(page_.ui()->Edit5); }
    std::string lowerRowText() override { return text(page_.ui()->Edit6); }
    void showRunning(bool running) override { page_.showRunning(running); }

  private:
    static std::string text(const QLineEdit* box) { return box->text().toStdString(); }

    CustomerDisplayPage& page_;
};

}  // namespace

CustomerDisplayPage::CustomerDisplayPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CustomerDisplayPage>()) {
    ui_->setupUi(this);
    connect(ui_->Button7, &QPushButton::clicked, this, &CustomerDisplayPage::Button7Click);
    connect(ui_->Button11, &QPushButton::clicked, this, &CustomerDisplayPage::Button11Click);
    connect(ui_->Button8, &QPushButton::clicked, this, &CustomerDisplayPage::Button8Click);
    connect(ui_->Button9, &QPushButton::clicked, this, &CustomerDisplayPage::Button9Click);
}

CustomerDisplayPage::~CustomerDisplayPage() = default;

void CustomerDisplayPage::showRunning(bool running) {
    ui_->Button7->setEnabled(!running);
    ui_->Button11->setEnabled(running);
    // GroupBox1 stays enabled in both states, unlike the other two groups.
    ui_->GroupBox1->setEnabled(true);
    ui_->GroupBox2->setEnabled(!running);
    ui_->GroupBox3->setEnabled(!running);
}

void CustomerDisplayPage::Button7Click() {
    CustomerDisplayWindowHost host(*this);
    CustomerDisplayTest(host).alphabet();
}

void CustomerDisplayPage::Button11Click() {
    // Only the shared flag changes here; no button or group is touched.
    mainWindow_->runState().StopRequested = true;
}

void CustomerDisplayPage::Button8Click() {
    CustomerDisplayWindowHost host(*this);
    CustomerDisplayTest(host).character();
}

void CustomerDisplayPage::Button9Click() {
    CustomerDisplayWindowHost host(*this);
    CustomerDisplayTest(host).lines();
}

void CustomerDisplayPage::TabSheet2Enter() {
    // With any nonzero BusyCode the controls keep whatever state the running test set.
    if (mainWindow_->runState().BusyCode == 0) showRunning(false);
}

// The page shows when the user turns to it.
void CustomerDisplayPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Before attach the pointer is null, so show events during setup skip TabSheet2Enter, which
    // dereferences it.
    if (mainWindow_) TabSheet2Enter();
}
