#pragma once

// Reading and writing the modem's network settings (commands 37 and 36) and printing the modem
// report (command 108 with "1"). Every exchange goes through the main window's result routine
// PrinterResults; the operations show their own verdicts through the message seam.

#include "NetworkSettings.h"
#include "OperationCall.h"

// What the network operations need from the place they run in: the network page, the
// command-line tool or a test.
class NetworkSurroundings {
  public:
    virtual ~NetworkSurroundings() = default;
    // The boxes as typed, read when writing.
    virtual NetworkBoxes networkBoxes() = 0;
    // Reading fills DHCP first, then the boxes in field order (0 to 6) as each is decoded.
    virtual void showDhcp(bool on) = 0;
    virtual void showNetworkBox(int box, const std::string& text) = 0;
};

class NetworkOperations {
  public:
    explicit NetworkOperations(NetworkSurroundings& surroundings) : around_(surroundings) {}

    OperationOutcome readSettings();
    OperationOutcome writeSettings();

  private:
    NetworkSurroundings& around_;
};

// Sends the modem report request that prints the report too. No message of its own: the result
// routine reports what went wrong.
OperationOutcome PrintModemReport();
