#pragma once

#include "PageHost.h"

// A service page of the main window as its operations' host: the page's host, and the test
// passwords from page "Пароли" as typed at the moment of each call.
class ServicePageHost : public PageHost, public Passwords {
  public:
    // `page` is a page of the main window.
    explicit ServicePageHost(QWidget& page) : PageHost(page) {}

    int testCashier() override;
    std::string cashierPassword() override;
    std::string programmingPassword() override;
    std::string reportsPassword() override;
};
