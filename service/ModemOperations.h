#pragma once

// The modem state report (command 108) and the device identifier ID_DEV (command 255). Every
// exchange goes through the main window's result routine PrinterResults; the operations show
// their own verdicts through the message seam.

#include <cstdint>
#include <string>

#include "ModemState.h"
#include "OperationCall.h"

// What the modem operations need from the place they run in: the modem page, the command-line
// tool or a test.
class ModemSurroundings {
  public:
    virtual ~ModemSurroundings() = default;
    // Whether the printer prints the report as well.
    virtual bool printReport() = 0;
    virtual void showModemReport(const ModemReport& report) = 0;
    // ID_DEV as received (UTF-8), then, when it is a number, its value.
    virtual void showIdDevText(const std::string& text) = 0;
    virtual void showIdDevValue(std::int32_t value) = 0;
};

class ModemOperations {
  public:
    explicit ModemOperations(ModemSurroundings& surroundings) : around_(surroundings) {}

    // Shows nothing of its own; after a failed request the report shown stays as it was.
    OperationOutcome stateReport();
    OperationOutcome readIdDev();

  private:
    ModemSurroundings& around_;
};
