/*
 * Turns what the date-and-time, network and modem pages would display into entries of the run's
 * OperationReport. Most values go in through one add call in two forms: a Russian line for the
 * text output and a JSON key with its value. addLine gives a line alone and addJson a JSON value
 * alone, so some entries appear in only one form.
 */
#include "ToolControls.h"

#include "ResultPrinter.h"

namespace tools {

namespace {

// JSON keys in box order, matched by index to kNetworkBoxLabels; showNetworkBox indexes both with
// the same box number.
const char* const kNetworkKeys[kNetworkBoxes] = {"ip",   "mask",   "gateway", "destination",
                                                 "port", "period", "retry"};

std::string Bool(bool value) {
    return value ? "true" : "false";
}

// Two uppercase hex digits, high nibble first: 0x3A gives '3' from 0x3A >> 4 and 'A' from 0x3A &
// 0x0F, which is 10.
std::string HexByte(std::uint8_t value) {
    const char* const digits = "0123456789ABCDEF";
    return {digits[value >> 4], digits[value & 0x0F]};
}

}  // namespace

void ClockAndTaxesToolControls::showPrinterClock(const std::string& date, const std::string& time) {
    values_.add("Дата: " + date, "date", JsonText(date));
    values_.add("Время: " + time, "time", JsonText(time));
}

void ClockAndTaxesToolControls::showTaxRows(const TaxRows& shown) {
    std::string groups = "[";
    // Row i takes the letter kTaxGroupLetters[i], so rows are read in group order.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TaxRow& row = shown[i];
        values_.addLine(std::string(kTaxGroupLetters[i]) + " " + row.rate + " " + row.action);
        // A comma goes before every object but the first: two rows give [{...},{...}], and no rows
        // give [].
        groups += std::string(i ? "," : "") + "{\"group\":" + JsonText(kTaxGroupLetters[i]) +
                  ",\"rate\":" + JsonText(row.rate) + ",\"enabled\":" + Bool(TaxGroupEnabled(row)) +
                  "}";
    }
    values_.addJson("groups", groups + "]");
}

void NetworkToolControls::showDhcp(bool on) {
    values_.add(std::string("DHCP включен: ") + (on ? "да" : "нет"), "dhcp", Bool(on));
}

void NetworkToolControls::showNetworkBox(int box, const std::string& text) {
    // The first kNetworkAddresses boxes hold addresses and go into JSON through JsonText; the
    // later boxes go in as their text stands.
    const bool address = box < kNetworkAddresses;
    values_.add(std::string(kNetworkBoxLabels[static_cast<std::size_t>(box)]) + ": " + text,
                kNetworkKeys[box], address ? JsonText(text) : text);
}

void ModemToolControls::showModemReport(const ModemReport& report) {
    std::string bits = "{";
    for (const ModemStateBit& bit : kModemStateBits) {
        // A bit counts as set when any bit of bit.value is also set in state.
        const bool set = report.state & bit.value;
        values_.addLine(std::string(set ? "[x] " : "[ ] ") + bit.caption);
        // bits holds only "{" until the first entry is added, so the size test puts a comma before
        // every entry but the first.
        bits += std::string(bits.size() > 1 ? "," : "") + JsonText(bit.key) + ":" + Bool(set);
    }
    values_.addJson("state", JsonText(HexByte(report.state)));
    values_.addJson("bits", bits + "}");
    values_.add(
        "Дата формирования первого недоставленного документа: " + report.firstUndeliveredDate,
        "firstUndeliveredDate", JsonText(report.firstUndeliveredDate));
    values_.add(
        "Время формирования первого недоставленного документа: " + report.firstUndeliveredTime,
        "firstUndeliveredTime", JsonText(report.firstUndeliveredTime));
    values_.add("Дата персонализации: " + report.personalisationDate, "personalisationDate",
                JsonText(report.personalisationDate));
    values_.add("Время персонализации: " + report.personalisationTime, "personalisationTime",
                JsonText(report.personalisationTime));
}

void ModemToolControls::showIdDevText(const std::string& text) {
    // This adds a text line only; the JSON form of ID_DEV comes from showIdDevValue.
    values_.addLine("Значение ID_DEV: " + text);
}

void ModemToolControls::showIdDevValue(std::int32_t value) {
    // The value goes into JSON twice: under idDev in decimal, and under idDevHex as text.
    values_.add(IdDevHexCaption(value), "idDev", std::to_string(value));
    values_.addJson("idDevHex", JsonText(IdDevHex(value)));
}

}  // namespace tools
