#pragma once

// Everything the virtual printer remembers. Texts are Windows-1251, as inside the printer.

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace emulator {

// Operator 14 authorises articles and tax rates, operator 15 the reports.
constexpr int kProgrammingOperator = 14;
constexpr int kReportsOperator = 15;
constexpr const char* kDefaultOperatorPassword = "7419";

struct Operator {
    std::string password = kDefaultOperatorPassword;
    std::string name;
    int receipts = 0;
    double sales = 0;
};

struct Article {
    unsigned char taxGroup = 0xC0;  // А .. Д
    int group = 1;
    double price = 0;
    std::string name;
    double soldQuantity = 0;  // since the last Z report
    double soldAmount = 0;
};

enum class ReceiptKind { None, Fiscal, Refund, NonFiscal };

struct Receipt {
    ReceiptKind kind = ReceiptKind::None;
    int operatorNumber = 0;
    double total = 0;
    double paid = 0;
    bool paymentStarted = false;
    bool paymentDone = false;
};

// The customer display: two rows of 20 cells, each holding the character it shows (UTF-8).
struct CustomerDisplay {
    std::array<std::string, 40> cells;
    int cursor = 0;
    bool userSet = false;
    std::array<bool, 2> glyphDefined{};  // user-defined shapes of 0x20 (Ґ) and 0x21 (Є)

    CustomerDisplay() { cells.fill(" "); }
};

struct FiscalMemory {
    bool formatted = true;
    bool fiscalized = true;
    bool taxRatesSet = true;
    bool numbersProgrammed = true;
    bool readOnly = false;
    bool full = false;
    bool writeError = false;
    bool noModule = false;
    bool lastRecordError = false;
    bool roomFor50Only = false;
};

struct PrinterState {
    // Clock: the printer's time runs as the PC's, shifted by what was set.
    bool clockSet = true;
    bool ramReset = false;
    std::chrono::seconds clockOffset{0};
    std::optional<std::time_t> frozenPcTime;  // tests: the PC time stands still at this

    std::array<Operator, 16> operators;  // 1 .. 15 used
    std::string adminPassword = "0000";
    std::map<int, Article> articles;
    Receipt receipt;
    std::array<std::string, 8> header;

    double drawerCash = 0;
    double cashIn = 0;
    double cashOut = 0;
    double daySales = 0;
    double dayRefunds = 0;
    int lastReceiptNumber = 0;
    int zReportNumber = 0;
    int drawerPulses = 0;

    int decimals = 2;
    std::string taxMask = "1111";
    std::array<double, 4> taxRates{20.0, 0.0, 0.0, 0.0};

    // The modem's network settings as command 37 answers them (a printer that answers wrongly
    // may hold any number of fields).
    std::vector<std::string> network{"1",        "C0A80164", "FFFFFF00", "C0A80101",
                                     "0A000001", "5000",     "A005",     "100E"};
    std::uint8_t modemState = 0x78;
    std::string firstUndeliveredDate = "01-12-26";
    std::string firstUndeliveredTime = "09:30";
    std::string personalisationDate = "15-03-24";
    std::string personalisationTime = "11:45";
    std::string idDev = "305419896";  // as command 255 answers it, in decimal
    // Answers given instead of the printer's own, by command code (Windows-1251 data): a printer
    // whose answer lacks fields.
    std::map<int, std::string> answers;

    std::string softwareVersion = "3.30-250913";
    std::string serialNumber = "VK00012345";
    std::string fiscalNumber = "3000123456";
    std::string taxNumber = "123456789012";
    bool taxNumberIsIdentification = false;
    // Sw1 .. Sw7, '1' = on. Sw4 on: the printer works in its own code page.
    std::string switches = "1011000";

    bool paperOut = false;
    bool paperNearEnd = false;
    bool coverOpen = false;
    bool displayConnected = true;
    FiscalMemory fiscalMemory;

    CustomerDisplay display;
    std::vector<std::string> tape;  // printed lines, UTF-8
};

}  // namespace emulator
