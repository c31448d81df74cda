/*
 * Each command code is looked up in a fixed table of member handlers, and any canned answer data
 * kept in the state for that code is laid over the handler's result. The status bytes are built
 * afterwards from the handler's refusal bits and the shared PrinterState, then from the forcedSet
 * and forcedClear masks. Which code page the line uses depends on switch Sw4, the fourth character
 * of the switches string. Printed lines go to the tape in UTF-8, and only then to onPrint.
 */
#include "VirtualPrinter.h"

#include <ctime>
#include <map>

#include "DataFields.h"
#include "PrinterCodePage.h"
#include "Windows1251.h"

namespace emulator {

// Operators 1 to 15 get default names. This matches passwordMatches, which refuses any number
// outside 1..15, so slot 0 is never used for a login.
VirtualPrinter::VirtualPrinter(Durations durations) : durations_(durations) {
    for (int n = 1; n <= 15; ++n)
        state_.operators[static_cast<std::size_t>(n)].name =
            Utf8ToWindows1251("Оператор " + std::to_string(n));
    state_.header = {Utf8ToWindows1251("ТОВ \"ВІРТУАЛЬНИЙ ПРИНТЕР\""), "", "", "", "", "", "", ""};
    state_.articles[1] = Article{0xC0, 1, 10.00, Utf8ToWindows1251("Хліб"), 0, 0};
}

// The table is built once, on the first call. Codes 73, 79, 94 and 95 all reach periodicReport. A
// code that is not in the table gives nullptr.
VirtualPrinter::Handler VirtualPrinter::handlerFor(std::uint8_t command) {
    static const std::map<std::uint8_t, Handler> handlers = {
        {33, &VirtualPrinter::clearDisplay},
        {35, &VirtualPrinter::lowerRow},
        {36, &VirtualPrinter::writeNetwork},
        {37, &VirtualPrinter::readNetwork},
        {38, &VirtualPrinter::openNonFiscal},
        {39, &VirtualPrinter::closeNonFiscal},
        {42, &VirtualPrinter::nonFiscalText},
        {43, &VirtualPrinter::setHeaderFooter},
        {45, &VirtualPrinter::cut},
        {47, &VirtualPrinter::upperRow},
        {48, &VirtualPrinter::openFiscal},
        {51, &VirtualPrinter::subtotal},
        {52, &VirtualPrinter::sale},
        {53, &VirtualPrinter::total},
        {54, &VirtualPrinter::fiscalText},
        {56, &VirtualPrinter::closeFiscal},
        {57, &VirtualPrinter::cancelReceipt},
        {61, &VirtualPrinter::setDateTime},
        {62, &VirtualPrinter::getDateTime},
        {63, &VirtualPrinter::showDateTime},
        {69, &VirtualPrinter::xzReport},
        {70, &VirtualPrinter::cashInOut},
        {71, &VirtualPrinter::printDiagnostics},
        {73, &VirtualPrinter::periodicReport},
        {74, &VirtualPrinter::getStatus},
        {79, &VirtualPrinter::periodicReport},
        {80, &VirtualPrinter::beep},
        {83, &VirtualPrinter::taxRatesSetting},
        {85, &VirtualPrinter::openRefund},
        {90, &VirtualPrinter::diagnostics},
        {94, &VirtualPrinter::periodicReport},
        {95, &VirtualPrinter::periodicReport},
        {97, &VirtualPrinter::taxRates},
        {99, &VirtualPrinter::taxNumber},
        {100, &VirtualPrinter::displayControl},
        {101, &VirtualPrinter::setOperatorPassword},
        {102, &VirtualPrinter::setOperatorName},
        {106, &VirtualPrinter::drawer},
        {107, &VirtualPrinter::articles},
        {108, &VirtualPrinter::modemReport},
        {111, &VirtualPrinter::articlesReport},
        {112, &VirtualPrinter::operatorInfo},
        {118, &VirtualPrinter::adminPassword},
        {119, &VirtualPrinter::resetOperatorPassword},
        {255, &VirtualPrinter::idDev},
    };
    const auto found = handlers.find(command);
    return found == handlers.end() ? nullptr : found->second;
}

CommandResult VirtualPrinter::execute(std::uint8_t command, const std::string& data) {
    const Handler handler = handlerFor(command);
    // An unknown code runs no handler and leaves the state as it was. Its answer has no data, s0
    // set to 0x02|0x20 and a duration of 0.
    if (!handler) {
        CommandResult invalid;
        invalid.s0 = 0x02 | 0x20;
        return invalid;
    }
    CommandResult result = (this->*handler)(data);
    // The handler has already run, so its changes to the state stand. A stored answer replaces
    // only the data and keeps the handler's refusal bits and duration.
    if (const auto given = state_.answers.find(command); given != state_.answers.end())
        result.data = given->second;
    return result;
}

StatusBytes VirtualPrinter::status(const CommandResult& result) const {
    const PrinterState& s = state_;
    const FiscalMemory& fm = s.fiscalMemory;
    StatusBytes bytes{};
    // S0 adds "clock not set" (0x04) and "display missing" (0x08) to the command's own refusal
    // bits.
    bytes[0] = result.s0 | (s.clockSet ? 0 : 0x04) | (s.displayConnected ? 0 : 0x08);
    bytes[1] = result.s1 | (s.ramReset ? 0x04 : 0) | (s.coverOpen ? 0x20 : 0) |
               (s.receipt.kind == ReceiptKind::Refund ? 0x08 : 0);
    bytes[2] = (s.paperOut ? 0x01 : 0) | (s.paperNearEnd ? 0x02 : 0) |
               (fiscalReceiptOpen() ? 0x08 : 0) |
               (s.receipt.kind == ReceiptKind::NonFiscal ? 0x20 : 0);
    // S3 mirrors the first seven switch characters, and only '1' sets a bit. For example,
    // "0001000" gives 0x08. A shorter string leaves the higher bits clear.
    for (std::size_t i = 0; i < 7 && i < s.switches.size(); ++i)
        if (s.switches[i] == '1') bytes[3] |= static_cast<std::uint8_t>(1u << i);
    // Bit 0x20 of S4 sums up the other bits and is set on a write error or a full memory.
    bytes[4] = (fm.writeError ? 0x01 : 0) | (fm.noModule ? 0x04 : 0) |
               (fm.roomFor50Only ? 0x08 : 0) | (fm.full ? 0x10 : 0) |
               (fm.writeError || fm.full ? 0x20 : 0);
    bytes[5] = (fm.readOnly ? 0x01 : 0) | (fm.formatted ? 0x02 : 0) |
               (fm.lastRecordError ? 0x04 : 0) | (fm.fiscalized ? 0x08 : 0) |
               (fm.taxRatesSet ? 0x10 : 0) | (fm.numbersProgrammed ? 0x20 : 0);
    // The forced set is applied before the forced clear, so a bit named in both ends up clear. Bit
    // 7 is then set whatever the masks say; for example, 0x04 with forcedClear 0x04 gives 0x80.
    for (std::size_t i = 0; i < 6; ++i) {
        bytes[i] = static_cast<std::uint8_t>((bytes[i] | forcedSet[i]) & ~forcedClear[i]);
        bytes[i] = static_cast<std::uint8_t>((bytes[i] & 0x7F) | 0x80);
    }
    return bytes;
}

bool VirtualPrinter::windows1251Mode() const {
    // A switches string shorter than four characters counts as Sw4 on, which means the printer's
    // own code page.
    return state_.switches.size() >= 4 && state_.switches[3] == '0';
}

void VirtualPrinter::setWindows1251Mode(bool on) {
    // A string that is too short is first padded to seven '0' characters, the seven bits S3
    // reports, so that index 3 exists.
    if (state_.switches.size() < 4) state_.switches.resize(7, '0');
    state_.switches[3] = on ? '0' : '1';
}

std::string VirtualPrinter::fromLine(const std::string& wire) const {
    return windows1251Mode() ? wire : FromPrinterCodePage(wire);
}

std::string VirtualPrinter::toLine(const std::string& windows1251) const {
    return windows1251Mode() ? windows1251 : ToPrinterCodePage(windows1251);
}

void VirtualPrinter::ramReset() {
    // The flags set here show in every later status: S0 0x04 for the clock and S1 0x04 for the
    // reset.
    state_.receipt = Receipt{};
    state_.clockSet = false;
    state_.ramReset = true;
}

void VirtualPrinter::print(const std::string& windows1251Line) {
    // The tape stores UTF-8, and the callback gets the stored string itself.
    state_.tape.push_back(Windows1251ToUtf8(windows1251Line));
    if (onPrint) onPrint(state_.tape.back());
}

bool VirtualPrinter::printingBlocked(CommandResult& result) const {
    // Paper is checked first, so with the paper out and the cover open no cover bits are added to
    // the answer. S1 still reports the cover through 0x20. A return of true means the caller must
    // not print.
    if (state_.paperOut) return true;  // the status bytes already say why
    if (!state_.coverOpen) return false;
    result.s0 |= 0x10 | 0x20;  // the mechanism cannot print with the cover open
    return true;
}

bool VirtualPrinter::fiscalReceiptOpen() const {
    // A refund counts as a fiscal receipt, so S2 0x08 is set for it too.
    return state_.receipt.kind == ReceiptKind::Fiscal || state_.receipt.kind == ReceiptKind::Refund;
}

bool VirtualPrinter::passwordMatches(int operatorNumber, const std::string& password) const {
    return operatorNumber >= 1 && operatorNumber <= 15 &&
           state_.operators[static_cast<std::size_t>(operatorNumber)].password == password;
}

std::time_t VirtualPrinter::pcTime() const {
    // A frozen time, when one is set, replaces the system clock, so the printer's clock does not
    // move.
    return state_.frozenPcTime ? *state_.frozenPcTime : std::time(nullptr);
}

std::string VirtualPrinter::clockText() const {
    // The printer's clock is the PC time plus clockOffset, added as seconds and shown in local
    // time as day-month-two-digit-year and hours:minutes:seconds.
    const std::time_t now = pcTime() + state_.clockOffset.count();
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d-%m-%y %H:%M:%S", &local);
    return text;
}

}  // namespace emulator
