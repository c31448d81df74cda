#pragma once

#include "Host.h"
#include "OperationReport.h"
#include "ToolOptions.h"

namespace tools {

// What an operation of kestrel-service runs in: no window (messages through the message seam,
// which the run's record takes), the passwords as given on the command line, and the report of
// what the operation read from the printer.
class ToolHost : public WindowlessHost, public Passwords {
  public:
    explicit ToolHost(const PasswordOptions& passwords) : passwords_(passwords) {}

    void show(const std::string& text, MessageKind kind) override;

    int testCashier() override { return passwords_.cashier; }
    std::string cashierPassword() override;
    std::string programmingPassword() override;
    std::string reportsPassword() override;

    // What the operation read, printed after its messages.
    OperationReport& report() { return report_; }

  private:
    PasswordOptions passwords_;
    OperationReport report_;
};

}  // namespace tools
