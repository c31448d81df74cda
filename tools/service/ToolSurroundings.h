#pragma once

#include "ServiceSurroundings.h"
#include "ToolOptions.h"

namespace tools {

// A service operation run from the command line: the passwords as given, messages through the
// message seam, no window to repaint.
class ToolSurroundings : public ServiceSurroundings {
  public:
    explicit ToolSurroundings(const PasswordOptions& passwords) : passwords_(passwords) {}

    int testCashier() override { return passwords_.cashier; }
    std::string cashierPassword() override;
    std::string programmingPassword() override;
    std::string reportsPassword() override;

    void showMessage(const std::string& text) override;
    void showWarning(const std::string& text) override;
    void pumpEvents() override {}
    int& BusyCode() override { return busyCode_; }

  private:
    PasswordOptions passwords_;
    int busyCode_ = 0;
};

}  // namespace tools
