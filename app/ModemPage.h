#pragma once

#include <QWidget>
#include <memory>

#include "ModemOperations.h"

namespace Ui {
class ModemPage;
}

// Page "Чтение ID_DEV и состояние модема": the modem state report in check boxes and boxes, and
// the device identifier ID_DEV.
class ModemPage : public QWidget, private ModemControls {
    Q_OBJECT
  public:
    explicit ModemPage(QWidget* parent = nullptr);
    ~ModemPage() override;

    Ui::ModemPage* ui() const { return ui_.get(); }

  public slots:
    void Button28Click();
    void Button29Click();

  private:
    bool printReport() override;
    void showModemReport(const ModemReport& report) override;
    void showIdDevText(const std::string& text) override;
    void showIdDevValue(std::int32_t value) override;

    std::unique_ptr<Ui::ModemPage> ui_;
};
