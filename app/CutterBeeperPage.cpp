/*
 * Connects four buttons to single and series tests of the cutter and the beeper. Each click runs a
 * fresh CutterBeeperTest over a host built from the main window and this page's widgets. The host
 * picks one of two sets of five controls by CutterBeeperGroup, so the engine reads inputs and
 * writes results by group without widget names. The constructor blanks the six result labels
 * before any test writes them.
 */
#include "CutterBeeperPage.h"

#include "CutterBeeperTest.h"
#include "MainWindowHost.h"
#include "ui_CutterBeeperPage.h"

namespace {

// The two groups' controls, as the engine names the groups.
struct GroupControls {
    QLabel* singleResult;
    QComboBox* cycles;
    QLineEdit* pause;
    QLabel* verdict;
    QLabel* count;
};

class CutterBeeperWindowHost : public MainWindowHost<CutterBeeperHost> {
  public:
    CutterBeeperWindowHost(TForm1& window, Ui::CutterBeeperPage& page)
        : MainWindowHost(window), page_(page) {}

    // Only a text that is one of the items selects it: "25" typed in selects nothing.
    int cycleIndex(CutterBeeperGroup group) override {
        const QComboBox* cycles = controls(group).cycles;
        // findText returns -1 when no item matches exactly, and that -1 is passed to the engine
        // unchanged.
        return cycles->findText(cycles->currentText(), Qt::MatchExactly);
    }
    std::string pauseText(CutterBeeperGroup group) override {
        return controls(group).pause->text().toStdString();
    }
    void showSingleResult(CutterBeeperGroup group, const std::string& text) override {
        show(controls(group).singleResult, text);
    }
    void showCycleResult(CutterBeeperGroup group, const std::string& verdict,
                         const std::string& count) override {
        show(controls(group).verdict, verdict);
        show(controls(group).count, count);
    }
    void enableCycleControls(CutterBeeperGroup group, bool enabled) override {
        // All four buttons are toggled whatever the group, so no other test can be started from
        // this page while they are off; only the chosen group's combo and pause box change.
        for (QPushButton* button : {page_.Button16, page_.Button17, page_.Button18, page_.Button19})
            button->setEnabled(enabled);
        controls(group).cycles->setEnabled(enabled);
        controls(group).pause->setEnabled(enabled);
    }

  private:
    GroupControls controls(CutterBeeperGroup group) const {
        // Any group other than Cutter gets the beeper's set of controls.
        if (group == CutterBeeperGroup::Cutter)
            return {page_.Label16, page_.ComboBox4, page_.Edit10, page_.Label17, page_.Label19};
        return {page_.Label25, page_.ComboBox5, page_.Edit11, page_.Label22, page_.Label24};
    }

    static void show(QLabel* label, const std::string& text) {
        label->setText(QString::fromStdString(text));
        // repaint draws at once instead of waiting for the event loop, so a cleared result is seen
        // immediately.
        if (text.empty()) label->repaint();
    }

    Ui::CutterBeeperPage& page_;
};

}  // namespace

CutterBeeperPage::CutterBeeperPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::CutterBeeperPage>()) {
    ui_->setupUi(this);
    // Blanks hold the result lines' places until a test writes them (a form file drops them).
    for (QLabel* label : {ui_->Label16, ui_->Label25}) label->setText(QStringLiteral("    "));
    for (QLabel* label : {ui_->Label17, ui_->Label22}) label->setText(QStringLiteral("  "));
    for (QLabel* label : {ui_->Label19, ui_->Label24}) label->setText(QStringLiteral("   "));
    connect(ui_->Button16, &QPushButton::clicked, this, &CutterBeeperPage::Button16Click);
    connect(ui_->Button17, &QPushButton::clicked, this, &CutterBeeperPage::Button17Click);
    connect(ui_->Button18, &QPushButton::clicked, this, &CutterBeeperPage::Button18Click);
    connect(ui_->Button19, &QPushButton::clicked, this, &CutterBeeperPage::Button19Click);
}

CutterBeeperPage::~CutterBeeperPage() = default;

// Runs one of the page's tests with the window as its host.
template <typename Test>
void CutterBeeperPage::withTest(Test test) {
    // mainWindow_ must have been set by attach; the host and engine live only for this call.
    CutterBeeperWindowHost host(*mainWindow_, *ui_);
    CutterBeeperTest engine(host);
    test(engine);
}

void CutterBeeperPage::Button16Click() {
    withTest([](CutterBeeperTest& test) { test.single(CutterBeeperGroup::Cutter); });
}

void CutterBeeperPage::Button17Click() {
    withTest([](CutterBeeperTest& test) { test.cycles(CutterBeeperGroup::Cutter); });
}

// Button18 runs the beeper series and Button19 the single beep, the reverse of the cutter pair,
// where Button16 is single and Button17 the series.
void CutterBeeperPage::Button18Click() {
    withTest([](CutterBeeperTest& test) { test.cycles(CutterBeeperGroup::Beeper); });
}

void CutterBeeperPage::Button19Click() {
    withTest([](CutterBeeperTest& test) { test.single(CutterBeeperGroup::Beeper); });
}
