#pragma once

// The printer's identification as the general information page shows it: diagnostics
// (command 90), tax number (99) and tax rates with the state flags (97), each through the main
// window's result routine PrinterResultsx. Texts are UTF-8.

#include <string>
#include <vector>

#include "Host.h"
#include "Outcome.h"

// From the diagnostics answer.
struct PrinterIdentification {
    std::string serialNumber;     // field 6, "Заводской номер"
    std::string fiscalNumber;     // field 7, "Фискальный номер"
    std::string softwareVersion;  // field 0, "Версия ПО"
    std::string switches;         // field 4, "Переключатели", Sw1 first
};

// From the tax-rates exchange: its whole answer and the state its status bytes tell.
struct PrinterTaxState {
    std::string taxRates;  // "Налоговые ставки", the answer as one text
    bool fiscalized = false;
    bool fiscalReceiptOpen = false;  // a sales receipt, not a refund
    bool refundReceiptOpen = false;
    bool nonFiscalReceiptOpen = false;
};

// Where the values go, part by part as they arrive: a failed query leaves the later parts as
// they were.
class PrinterInfoControls {
  public:
    virtual ~PrinterInfoControls() = default;
    virtual void showIdentification(const PrinterIdentification& identification) = 0;
    virtual void showTaxNumber(const std::string& text) = 0;
    virtual void showTaxState(const PrinterTaxState& state) = 0;
};

// The tax number as shown, from the answer's fields: "ПН" before it when field 1 begins with
// "0" (a tax number), "IД" otherwise (an identification number). A missing field is empty.
std::string TaxNumberText(const std::vector<std::string>& fields);

// Asks the three queries in turn and shows each part. The first that fails stops it with
// "Ошибка получения информации"; its outcome is returned.
Outcome ReadPrinterInfo(Messages& messages, PrinterInfoControls& view);
