#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "NetworkOperations.h"

class QLineEdit;
namespace Ui {
class NetworkPage;
}

// Page "Управление параметрами сети": the modem's network settings read and written, and the
// modem report printed.
class NetworkPage : public QWidget, private NetworkControls {
    Q_OBJECT
  public:
    explicit NetworkPage(QWidget* parent = nullptr);
    ~NetworkPage() override;

    Ui::NetworkPage* ui() const { return ui_.get(); }

  public slots:
    void Button26Click();
    void Button27Click();
    void Button37Click();

  private:
    NetworkBoxes networkBoxes() override;
    void showDhcp(bool on) override;
    void showNetworkBox(int box, const std::string& text) override;

    std::array<QLineEdit*, kNetworkBoxes> boxes() const;

    std::unique_ptr<Ui::NetworkPage> ui_;
};
