/*
 * Reads and writes the modem's network settings. Each button builds a ServicePageHost on this page
 * and runs NetworkOperations with the page as its NetworkControls. boxes() lists the seven line
 * edits in one fixed order, and that order gives the box index used by both networkBoxes and
 * showNetworkBox.
 */
#include "NetworkPage.h"

#include "ServicePageHost.h"
#include "ui_NetworkPage.h"

NetworkPage::NetworkPage(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::NetworkPage>()) {
    ui_->setupUi(this);
    connect(ui_->Button26, &QPushButton::clicked, this, &NetworkPage::Button26Click);
    connect(ui_->Button27, &QPushButton::clicked, this, &NetworkPage::Button27Click);
    connect(ui_->Button37, &QPushButton::clicked, this, &NetworkPage::Button37Click);
}

NetworkPage::~NetworkPage() = default;

std::array<QLineEdit*, kNetworkBoxes> NetworkPage::boxes() const {
    // This order is the numbering of the boxes: index 5 is Edit33, since Edit32 is not among them.
    return {ui_->Edit27, ui_->Edit28, ui_->Edit29, ui_->Edit30,
            ui_->Edit31, ui_->Edit33, ui_->Edit34};
}

void NetworkPage::Button26Click() {
    ServicePageHost host(*this);
    NetworkOperations(host, *this).readSettings();
}

void NetworkPage::Button27Click() {
    ServicePageHost host(*this);
    NetworkOperations(host, *this).writeSettings();
}

void NetworkPage::Button37Click() {
    // This button runs no NetworkOperations and builds no host.
    PrintModemReport();
}

NetworkBoxes NetworkPage::networkBoxes() {
    NetworkBoxes typed;
    typed.dhcp = ui_->CheckBox7->isChecked();
    const auto edits = boxes();
    // texts[i] takes the text of the i-th edit in boxes() order.
    for (std::size_t box = 0; box < edits.size(); ++box)
        typed.texts[box] = edits[box]->text().toStdString();
    return typed;
}

void NetworkPage::showDhcp(bool on) {
    ui_->CheckBox7->setChecked(on);
}

void NetworkPage::showNetworkBox(int box, const std::string& text) {
    // box counts from 0 in boxes() order.
    boxes()[static_cast<std::size_t>(box)]->setText(QString::fromStdString(text));
}
