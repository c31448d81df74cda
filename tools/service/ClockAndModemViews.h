/*
 * Adapters between the command-line operations and the surroundings interfaces of the clock, tax,
 * network and modem operations. Each view takes its inputs as public fields that the caller sets
 * before running. It routes the printer's answers through its show methods into a shared
 * OperationReport. The views hold only a reference to the report, so the report must outlive them.
 * The getters return copies of the fields.
 */
#pragma once

// The clock, tax-rate, network and modem operations seen from the command line: inputs from the
// operation's words, what the printer answered into OperationReport.

#include "ClockAndTaxesSurroundings.h"
#include "ModemOperations.h"
#include "NetworkOperations.h"
#include "OperationReport.h"

namespace tools {

class ClockAndTaxesView : public ClockAndTaxesSurroundings {
  public:
    // The password is stored when the view is built and is handed back unchanged by
    // programmingPassword().
    ClockAndTaxesView(OperationReport& values, std::string programmingPassword)
        : values_(values), programmingPassword_(std::move(programmingPassword)) {}

    std::string date;  // DD.MM.YY
    std::string time;  // HH:MM
    TaxRows rows{};

    std::string dateText() override { return date; }
    std::string timeText() override { return time; }
    TaxRows taxRows() override { return rows; }
    std::string programmingPassword() override { return programmingPassword_; }
    void showPrinterClock(const std::string& date, const std::string& time) override;
    void showTaxRows(const TaxRows& rows) override;

  private:
    OperationReport& values_;
    std::string programmingPassword_;
};

class NetworkView : public NetworkSurroundings {
  public:
    explicit NetworkView(OperationReport& values) : values_(values) {}

    NetworkBoxes boxes;

    NetworkBoxes networkBoxes() override { return boxes; }
    void showDhcp(bool on) override;
    void showNetworkBox(int box, const std::string& text) override;

  private:
    OperationReport& values_;
};

class ModemView : public ModemSurroundings {
  public:
    explicit ModemView(OperationReport& values) : values_(values) {}

    // False by default, so printReport answers no unless the caller sets it.
    bool print = false;

    bool printReport() override { return print; }
    void showModemReport(const ModemReport& report) override;
    void showIdDevText(const std::string& text) override;
    void showIdDevValue(std::int32_t value) override;

  private:
    OperationReport& values_;
};

}  // namespace tools
