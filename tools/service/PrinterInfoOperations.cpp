// kestrel-service operations of the general information page and the status-bytes window:
// info and status. They send what the window sends for the same values.

#include <optional>

#include "OperationReport.h"
#include "PrinterInfo.h"
#include "ResultPrinter.h"
#include "ServiceOperation.h"
#include "StatusBytes.h"
#include "ToolHost.h"

namespace tools {

namespace {

std::string Bool(bool value) {
    return value ? "true" : "false";
}

std::string HexByte(std::uint8_t value) {
    const char* const digits = "0123456789ABCDEF";
    return {digits[value >> 4], digits[value & 0x0F]};
}

// The general information page's boxes, in the order the printer's answers fill them.
class InfoReport : public PrinterInfoControls {
  public:
    explicit InfoReport(OperationReport& values) : values_(values) {}

    void showIdentification(const PrinterIdentification& identification) override {
        text("Заводской номер", "serialNumber", identification.serialNumber);
        text("Фискальный номер", "fiscalNumber", identification.fiscalNumber);
        text("Версия ПО", "softwareVersion", identification.softwareVersion);
        text("Переключатели", "switches", identification.switches);
    }
    void showTaxNumber(const std::string& number) override {
        text("Налоговый номер", "taxNumber", number);
    }
    void showTaxState(const PrinterTaxState& state) override {
        text("Налоговые ставки", "taxRates", state.taxRates);
        box("Фискализирован", "fiscalized", state.fiscalized);
        box("Открыт фискальный чек", "fiscalReceiptOpen", state.fiscalReceiptOpen);
        box("Открыт чек возврата", "refundReceiptOpen", state.refundReceiptOpen);
        box("Открыт нефискальный чек", "nonFiscalReceiptOpen", state.nonFiscalReceiptOpen);
    }

  private:
    void text(const std::string& label, const char* key, const std::string& value) {
        values_.add(label + ": " + value, key, JsonText(value));
    }
    void box(const std::string& caption, const char* key, bool checked) {
        values_.add(std::string(checked ? "[x] " : "[ ] ") + caption, key, Bool(checked));
    }

    OperationReport& values_;
};

// The status bytes as the window checks its boxes: each byte under its group's title, then
// the caption of each bit shown set.
void ReportStatusBytes(OperationReport& values, const StatusByteSet& bytes) {
    std::string shownBytes = "[";
    std::string setBits = "[";
    for (std::size_t byte = 0; byte < bytes.size(); ++byte) {
        const std::string hex = HexByte(static_cast<std::uint8_t>(bytes[byte] | 0x80));
        values.addLine(std::string(kStatusByteTitles[byte]) + ": " + hex);
        shownBytes += (byte ? "," : "") + JsonText(hex);
        for (const StatusBit& bit : kStatusBits) {
            if (bit.byte != static_cast<int>(byte) || !StatusBitShown(bit, bytes)) continue;
            values.addLine(std::string("  ") + bit.caption);
            setBits += (setBits.size() > 1 ? "," : "") + JsonText(bit.key);
        }
    }
    values.addJson("bytes", shownBytes + "]");
    values.addJson("bits", setBits + "]");
}

// Fresh status bytes, kept until the operation knows they came in a valid answer.
class FreshStatusBytes : public StatusBytesControls {
  public:
    void showStatusBytes(const StatusByteSet& bytes) override { shown = bytes; }
    std::optional<StatusByteSet> shown;
};

Outcome ReadInfo(ToolHost& host) {
    InfoReport report(host.report());
    return ReadPrinterInfo(host, report);
}

// The bytes of a NAK or a garbled answer are no state of the printer: only a valid answer's
// are reported.
Outcome ReadStatus(ToolHost& host) {
    FreshStatusBytes fresh;
    const Outcome outcome = RefreshStatusBytes(host, fresh);
    if (outcome == Outcome::Done && fresh.shown) ReportStatusBytes(host.report(), *fresh.shown);
    return outcome;
}

std::optional<OperationRun> PrepareInfo(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 0, error)) return std::nullopt;
    return [](ToolHost& host) { return ReadInfo(host); };
}

std::optional<OperationRun> PrepareStatus(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 0, error)) return std::nullopt;
    return [](ToolHost& host) { return ReadStatus(host); };
}

}  // namespace

std::vector<ServiceOperation> PrinterInfoOperations() {
    return {
        {"info", "",
         "what the general information page shows: numbers, software version, switches, tax "
         "number and rates, fiscalisation and open receipts",
         PrepareInfo},
        {"status", "", "the six status bytes, each bit that is set by its name", PrepareStatus},
    };
}

}  // namespace tools
