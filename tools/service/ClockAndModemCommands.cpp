// kestrel-service operations of the date-and-time page, the network page and the modem page:
// clock, taxes, network, modem-state, modem-report, id-dev.

#include <ctime>
#include <memory>

#include "ClockAndTaxesOperations.h"
#include "LocalTime.h"
#include "ServiceOperation.h"
#include "ToolControls.h"

namespace tools {

namespace {

// True when the first word is one of the two subcommands. On empty words, or any other first word,
// it sets error naming both and returns false, so callers index words[0] only after it succeeds.
bool ExpectSubcommand(const OperationWords& words, const char* first, const char* second,
                      std::string& error) {
    if (!words.empty() && (words[0] == first || words[0] == second)) return true;
    error = std::string("expected ") + first + " or " + second;
    return false;
}

// The PC's current local time, broken down by LocalTime; only the clock set defaults use it.
std::tm PcNow() {
    return LocalTime(std::time(nullptr));
}

std::optional<OperationRun> PrepareClock(const OperationWords& words, std::string& error) {
    if (!ExpectSubcommand(words, "read", "set", error)) return std::nullopt;
    if (words[0] == "read") {
        if (!ExpectWordCount(words, 1, 1, error)) return std::nullopt;
        return [](ToolHost& host) {
            ClockAndTaxesToolControls controls(host.report());
            return ClockAndTaxesOperations(host, host, controls).readClock();
        };
    }
    // Either "set" alone or "set" with both a date and a time. A date without a time (two words)
    // is rejected rather than mixed with the PC's time.
    if (words.size() != 1 && words.size() != 3) {
        error = "clock set takes no date and time (the PC's clock) or both: DD.MM.YY HH:MM";
        return std::nullopt;
    }
    // With one word, the date and time come from the PC's clock read here, during preparation, not
    // later when the run executes.
    const std::tm now = PcNow();
    const std::string date = words.size() == 3 ? words[1] : BoxDateText(now);
    const std::string time = words.size() == 3 ? words[2] : BoxTimeText(now);
    // The length checks demand exactly DD.MM.YY (8 characters) and HH:MM (5 characters) on top of
    // whatever PrinterDate and BoxTime accept.
    if (date.size() != 8 || !PrinterDate(date)) {
        error = "not a date DD.MM.YY: " + date;
        return std::nullopt;
    }
    if (time.size() != 5 || !BoxTime(time)) {
        error = "not a time HH:MM: " + time;
        return std::nullopt;
    }
    // The checked strings are captured by value, so the run does not depend on the words outliving
    // preparation.
    return [date, time](ToolHost& host) {
        ClockAndTaxesToolControls controls(host.report());
        controls.date = date;
        controls.time = time;
        return ClockAndTaxesOperations(host, host, controls).setClock();
    };
}

std::optional<OperationRun> PrepareTaxes(const OperationWords& words, std::string& error) {
    if (!ExpectSubcommand(words, "read", "set", error)) return std::nullopt;
    if (words[0] == "read") {
        if (!ExpectWordCount(words, 1, 1, error)) return std::nullopt;
        return [](ToolHost& host) {
            ClockAndTaxesToolControls controls(host.report());
            return ClockAndTaxesOperations(host, host, controls).readTaxes();
        };
    }
    // Exactly six words: "set", the mask, then four rates.
    if (!ExpectWordCount(words, 6, 6, error)) return std::nullopt;
    const std::string& mask = words[1];
    // The mask has kTaxedGroups characters, each 0 or 1; for example, "1101" leaves the third
    // group disabled.
    if (mask.size() != kTaxedGroups || mask.find_first_not_of("01") != std::string::npos) {
        error = "the mask is four characters 0 or 1, one per group А to Г: " + mask;
        return std::nullopt;
    }
    TaxRows rows;
    // Row i takes rate word i+2 and the flag from mask character i. With "set 1011 20.00 0 10.00
    // 7.00", row 1 is {"0", kTaxGroupDisabled}.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {words[i + 2], mask[i] == '1' ? kTaxGroupEnabled : kTaxGroupDisabled};
    // The grid is judged before any run exists. A refusal becomes a RefusedRun, so it ends as a
    // refused run rather than a usage error (nullopt).
    if (const TaxSettingDecision decision = TaxSettingFromGrid(rows); !decision.setting)
        return RefusedRun(decision.refusal);
    return [rows](ToolHost& host) {
        ClockAndTaxesToolControls controls(host.report());
        controls.rows = rows;
        return ClockAndTaxesOperations(host, host, controls).setTaxes();
    };
}

std::optional<OperationRun> PrepareNetwork(const OperationWords& words, std::string& error) {
    if (!ExpectSubcommand(words, "read", "write", error)) return std::nullopt;
    if (words[0] == "read") {
        if (!ExpectWordCount(words, 1, 1, error)) return std::nullopt;
        return [](ToolHost& host) {
            NetworkToolControls controls(host.report());
            return NetworkOperations(host, controls).readSettings();
        };
    }
    // "write", the DHCP flag, then one text for each of the kNetworkBoxes boxes.
    if (!ExpectWordCount(words, 2 + kNetworkBoxes, 2 + kNetworkBoxes, error)) return std::nullopt;
    if (words[1] != "0" && words[1] != "1") {
        error = "DHCP is 1 (on) or 0 (off): " + words[1];
        return std::nullopt;
    }
    NetworkBoxes boxes;
    boxes.dhcp = words[1] == "1";
    // Box texts are stored exactly as given. NetworkRecordFromBoxes decides whether they form a
    // record, and its refusal becomes a RefusedRun, as with the tax grid.
    for (std::size_t i = 0; i < boxes.texts.size(); ++i) boxes.texts[i] = words[i + 2];
    if (const NetworkRecordDecision decision = NetworkRecordFromBoxes(boxes); !decision.data)
        return RefusedRun(decision.refusal);
    return [boxes](ToolHost& host) {
        NetworkToolControls controls(host.report());
        controls.boxes = boxes;
        return NetworkOperations(host, controls).writeSettings();
    };
}

std::optional<OperationRun> PrepareModemState(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 1, error)) return std::nullopt;
    // Only no word or "--print" alone is accepted. The flag is copied into the controls' print
    // member before stateReport runs.
    if (words.size() == 1 && words[0] != "--print") {
        error = "unexpected argument " + words[0];
        return std::nullopt;
    }
    const bool print = words.size() == 1;
    return [print](ToolHost& host) {
        ModemToolControls controls(host.report());
        controls.print = print;
        return ModemOperations(host, controls).stateReport();
    };
}

std::optional<OperationRun> PrepareModemReport(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 0, error)) return std::nullopt;
    // The run ignores the host and calls PrintModemReport directly.
    return [](ToolHost&) { return PrintModemReport(); };
}

std::optional<OperationRun> PrepareIdDev(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 0, error)) return std::nullopt;
    return [](ToolHost& host) {
        ModemToolControls controls(host.report());
        return ModemOperations(host, controls).readIdDev();
    };
}

}  // namespace

// Each entry holds a name, its usage, its description and its preparer. A preparer either sets
// error and returns nullopt, or returns a run that does the work later against a ToolHost.
std::vector<ServiceOperation> ClockAndModemOperations() {
    return {
        {"clock", "read | set [DD.MM.YY HH:MM]",
         "read the printer's date and time, or set them (default: the PC's clock now)",
         PrepareClock},
        {"taxes", "read | set MASK RATE1 RATE2 RATE3 RATE4",
         "read or set the tax rates of groups А to Г; MASK 1 enables a group (1111), rates with "
         "a point (20.00)",
         PrepareTaxes},
        {"network", "read | write DHCP IP MASK GATEWAY DESTINATION PORT PERIOD RETRY",
         "read or write the modem's network settings; DHCP 1 or 0, addresses dotted decimal, "
         "numbers decimal",
         PrepareNetwork},
        {"modem-state", "[--print]", "the modem state report; --print prints it as well",
         PrepareModemState},
        {"modem-report", "", "print the modem report", PrepareModemReport},
        {"id-dev", "", "read the device identifier ID_DEV", PrepareIdDev},
    };
}

}  // namespace tools
