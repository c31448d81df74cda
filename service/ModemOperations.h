#pragma once

// The modem state report (command 108) and the device identifier ID_DEV (command 255). Every
// exchange goes through the main window's result routine PrinterResults; the operations show
// their own verdicts through the host.

#include <cstdint>
#include <string>

#include "Host.h"
#include "ModemState.h"
#include "Outcome.h"

// The inputs and outputs of the modem page that the modem operations use: the page itself, the
// command-line tool or a test.
class ModemControls {
  public:
    virtual ~ModemControls() = default;
    // Whether the printer prints the report as well.
    virtual bool printReport() = 0;
    virtual void showModemReport(const ModemReport& report) = 0;
    // ID_DEV as received (UTF-8), then, when it is a number, its value.
    virtual void showIdDevText(const std::string& text) = 0;
    virtual void showIdDevValue(std::int32_t value) = 0;
};

class ModemOperations {
  public:
    ModemOperations(Messages& messages, ModemControls& controls)
        : messages_(messages), page_(controls) {}

    // Shows nothing of its own; after a failed request the report shown stays as it was.
    Outcome stateReport();
    Outcome readIdDev();

  private:
    Messages& messages_;
    ModemControls& page_;
};
