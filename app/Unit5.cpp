/*
 * A modal, fixed-size dialog that sets its checkboxes from the last status bytes each time it is
 * shown. Button2 calls RefreshStatusBytes, which reports back through showStatusBytes, the
 * StatusBytesControls override.
 */
#include "Unit5.h"

#include <QCheckBox>

#include "SeamMessages.h"
#include "ui_Unit5.h"

TForm5::TForm5(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::TForm5>()) {
    ui_->setupUi(this);
    // The size is fixed at the layout's hint after setup, so the user cannot resize the dialog.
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

void TForm5::showStatusBytes(const StatusByteSet& bytes) {
    for (const StatusBit& bit : kStatusBits)
        findChild<QCheckBox*>(QLatin1String(bit.checkBox))->setChecked(StatusBitShown(bit, bytes));
}

void TForm5::FormActivate() {
    showStatusBytes(LastStatusBytes());
}

void TForm5::Button1Click() {
    accept();
}

void TForm5::Button2Click() {
    SeamMessages messages;
    RefreshStatusBytes(messages, *this);
}
