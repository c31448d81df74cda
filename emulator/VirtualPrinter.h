#pragma once

// The VK4410T's behaviour, without any line: commands in, answers and status bytes out.

#include <functional>
#include <string>
#include <vector>

#include "PrinterFrame.h"
#include "PrinterState.h"

namespace emulator {

// The outcome of one command.
struct CommandResult {
    std::string data;     // answer data, Windows-1251
    std::uint8_t s0 = 0;  // refusal bits of this answer only (syntax, invalid command ...)
    std::uint8_t s1 = 0;  // (not allowed, overflow)
    int durationMs = 0;   // how long the printer works on it
};

// How long each kind of work takes.
struct Durations {
    int report = 2000;
    int diagnostics = 1500;
    int receiptLine = 30;
    int receiptEnd = 250;
    int cut = 300;
    int beep = 200;
    int drawer = 100;
    int setting = 20;

    static Durations Fast() { return {0, 0, 0, 0, 0, 0, 0, 0}; }
};

class VirtualPrinter {
  public:
    explicit VirtualPrinter(Durations durations = {});

    // Carries out one command with its data field (Windows-1251).
    CommandResult execute(std::uint8_t command, const std::string& data);
    // S0 .. S5 (bit 7 set) for an answer with `result`'s refusal bits.
    StatusBytes status(const CommandResult& result) const;

    PrinterState& state() { return state_; }
    const PrinterState& state() const { return state_; }
    void setDurations(const Durations& durations) { durations_ = durations; }

    // True when the printer takes and gives Windows-1251 bytes as they are (switch Sw4 off).
    bool windows1251Mode() const;
    void setWindows1251Mode(bool on);

    // Request data as they came over the line, in Windows-1251; and answer data for the line.
    std::string fromLine(const std::string& wire) const;
    std::string toLine(const std::string& windows1251) const;

    // One row of the customer display (0 upper, 1 lower) as text, UTF-8.
    std::string displayRow(int row) const;

    // Called with every line the printer prints (UTF-8), after it is added to the tape.
    std::function<void(const std::string&)> onPrint;

    // Forced status bits, set or cleared over what the state gives.
    std::array<std::uint8_t, 6> forcedSet{};
    std::array<std::uint8_t, 6> forcedClear{};

    // Emergency RAM reset: receipts dropped, clock not set until it is set again.
    void ramReset();

  private:
    using Handler = CommandResult (VirtualPrinter::*)(const std::string&);
    static Handler handlerFor(std::uint8_t command);

    void print(const std::string& windows1251Line);
    bool printingBlocked(CommandResult& result) const;
    bool receiptOpen() const { return state_.receipt.kind != ReceiptKind::None; }
    bool fiscalReceiptOpen() const;
    bool passwordMatches(int operatorNumber, const std::string& password) const;
    std::time_t pcTime() const;
    std::string clockText() const;

    // Receipts.
    CommandResult openNonFiscal(const std::string& data);
    CommandResult closeNonFiscal(const std::string& data);
    CommandResult nonFiscalText(const std::string& data);
    CommandResult setHeaderFooter(const std::string& data);
    CommandResult openFiscal(const std::string& data);
    CommandResult openRefund(const std::string& data);
    CommandResult openReceipt(const std::string& data, ReceiptKind kind);
    CommandResult sale(const std::string& data);
    CommandResult subtotal(const std::string& data);
    CommandResult total(const std::string& data);
    CommandResult fiscalText(const std::string& data);
    CommandResult closeFiscal(const std::string& data);
    CommandResult cancelReceipt(const std::string& data);
    CommandResult cut(const std::string& data);
    CommandResult drawer(const std::string& data);
    CommandResult cashInOut(const std::string& data);
    CommandResult beep(const std::string& data);

    // Reports.
    CommandResult xzReport(const std::string& data);
    CommandResult articlesReport(const std::string& data);
    CommandResult periodicReport(const std::string& data);
    CommandResult printDiagnostics(const std::string& data);

    // State and settings.
    CommandResult getStatus(const std::string& data);
    CommandResult diagnostics(const std::string& data);
    CommandResult setDateTime(const std::string& data);
    CommandResult getDateTime(const std::string& data);
    CommandResult showDateTime(const std::string& data);
    CommandResult taxRatesSetting(const std::string& data);
    CommandResult taxRates(const std::string& data);
    CommandResult taxNumber(const std::string& data);
    CommandResult writeNetwork(const std::string& data);
    CommandResult readNetwork(const std::string& data);
    CommandResult modemReport(const std::string& data);
    CommandResult idDev(const std::string& data);

    // Operators and articles.
    CommandResult operatorInfo(const std::string& data);
    CommandResult setOperatorPassword(const std::string& data);
    CommandResult setOperatorName(const std::string& data);
    CommandResult resetOperatorPassword(const std::string& data);
    CommandResult adminPassword(const std::string& data);
    CommandResult articles(const std::string& data);

    // Customer display.
    CommandResult clearDisplay(const std::string& data);
    CommandResult upperRow(const std::string& data);
    CommandResult lowerRow(const std::string& data);
    CommandResult displayControl(const std::string& data);
    void writeRow(int row, const std::string& windows1251);

    PrinterState state_;
    Durations durations_;
};

}  // namespace emulator
