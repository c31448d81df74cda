/*
 * Adapts the clock-and-taxes, network and modem page interfaces to the command line. An operation
 * fills the public fields from its words, and the overridden getters hand those fields to the
 * page's code. Each show method writes the printer's answer into the OperationReport held by
 * reference, which must outlive the control.
 */
#pragma once

// The date-and-time, network and modem pages as the command line has them: inputs from the
// operation's words, what the printer answered into the run's report.

#include "ClockAndTaxesControls.h"
#include "ModemOperations.h"
#include "NetworkOperations.h"
#include "OperationReport.h"

namespace tools {

class ClockAndTaxesToolControls : public ClockAndTaxesControls {
  public:
    explicit ClockAndTaxesToolControls(OperationReport& values) : values_(values) {}

    std::string date;  // DD.MM.YY
    std::string time;  // HH:MM
    // Value-initialised, so a run that sets no rows hands back value-initialised rows.
    TaxRows rows{};

    std::string dateText() override { return date; }
    std::string timeText() override { return time; }
    TaxRows taxRows() override { return rows; }
    void showPrinterClock(const std::string& date, const std::string& time) override;
    void showTaxRows(const TaxRows& rows) override;

  private:
    OperationReport& values_;
};

class NetworkToolControls : public NetworkControls {
  public:
    explicit NetworkToolControls(OperationReport& values) : values_(values) {}

    NetworkBoxes boxes;

    NetworkBoxes networkBoxes() override { return boxes; }
    void showDhcp(bool on) override;
    void showNetworkBox(int box, const std::string& text) override;

  private:
    OperationReport& values_;
};

class ModemToolControls : public ModemControls {
  public:
    explicit ModemToolControls(OperationReport& values) : values_(values) {}

    // printReport gives false unless the operation sets this field.
    bool print = false;

    bool printReport() override { return print; }
    void showModemReport(const ModemReport& report) override;
    void showIdDevText(const std::string& text) override;
    void showIdDevValue(std::int32_t value) override;

  private:
    OperationReport& values_;
};

}  // namespace tools
