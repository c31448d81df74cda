#pragma once

// Reading and writing the modem's network settings (commands 37 and 36) and printing the modem
// report (command 108 with "1"). Every exchange goes through the main window's result routine
// PrinterResults; the operations show their own verdicts through the host.

#include "Host.h"
#include "NetworkSettings.h"
#include "Outcome.h"

// The inputs and outputs of the network page that the network operations use: the page itself,
// the command-line tool or a test.
class NetworkControls {
  public:
    virtual ~NetworkControls() = default;
    // The boxes as typed, read when writing.
    virtual NetworkBoxes networkBoxes() = 0;
    // Reading fills DHCP first, then the boxes in field order (0 to 6) as each is decoded.
    virtual void showDhcp(bool on) = 0;
    virtual void showNetworkBox(int box, const std::string& text) = 0;
};

class NetworkOperations {
  public:
    NetworkOperations(Messages& messages, NetworkControls& controls)
        : messages_(messages), page_(controls) {}

    Outcome readSettings();
    Outcome writeSettings();

  private:
    Outcome reportFailure(Outcome outcome);

    Messages& messages_;
    NetworkControls& page_;
};

// Sends the modem report request that prints the report too. No message of its own: the result
// routine reports what went wrong.
Outcome PrintModemReport();
