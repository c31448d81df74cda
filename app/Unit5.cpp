#include "Unit5.h"

#include "Commands.h"
#include "MessageBox.h"
#include "Results.h"
#include "ui_Unit5.h"

namespace {

// Number of the first check box of each status byte (bit 0); the rest follow bit by bit.
constexpr int kFirstBoxOfByte[6] = {1, 17, 33, 9, 25, 41};

}  // namespace

TForm5::TForm5(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::TForm5>()) {
    ui_->setupUi(this);
    setFixedSize(sizeHint());
    setModal(true);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
}

TForm5::~TForm5() = default;

void TForm5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

QCheckBox* TForm5::bitBox(int byte, int bit) const {
    return findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(kFirstBoxOfByte[byte] + bit));
}

void TForm5::showStatusBytes() {
    const RetData& last = MainWindowResults().LastResult;
    for (int byte = 0; byte < 6; ++byte) {
        for (int bit = 0; bit < 7; ++bit)
            bitBox(byte, bit)->setChecked(last.StatusBytes[byte] & (1 << bit));
        bitBox(byte, 7)->setChecked(true);  // bit 7 is always set on the wire
    }
}

void TForm5::FormActivate() {
    showStatusBytes();
}

void TForm5::Button1Click() {
    accept();
}

void TForm5::Button2Click() {
    GetStatus(0, PrinterResults, 0, 0);
    // Not sent: the routine has said why, and there are no fresh bytes to show.
    if (MainWindowResults().LastResult.Flags & rfRefused) return;
    if (MainWindowResults().LastResult.Flags & rfTimeout) {
        ShowWarning("Таймаут - фискальный регистратор не отвечает!");
        return;
    }
    showStatusBytes();
}
