// kestrel-service operations of the date-and-time page, the network page and the modem page:
// clock, taxes, network, modem-state, modem-report, id-dev.

#include <ctime>
#include <memory>

#include "ClockAndModemViews.h"
#include "ClockAndTaxesOperations.h"
#include "LocalTime.h"
#include "ServiceOperation.h"

namespace tools {

namespace {

// What the tool says of an operation's end; the operation's outcome is the run's exit status.
ServiceOutcome Said(OperationOutcome outcome) {
    switch (outcome) {
        case OperationOutcome::Done:
            RunReport().verdict = kDone;
            return ServiceOutcome::Succeeded;
        case OperationOutcome::InputRefused:
            RunReport().verdict = kRefused;
            return ServiceOutcome::Refused;
        case OperationOutcome::PrinterError:
            RunReport().verdict = kPrinterError;
            break;
        case OperationOutcome::NoAnswer:
            RunReport().verdict = kLineError;
            break;
    }
    return ServiceOutcome::Failed;
}

bool ExpectSubcommand(const OperationWords& words, const char* first, const char* second,
                      std::string& error) {
    if (!words.empty() && (words[0] == first || words[0] == second)) return true;
    error = std::string("expected ") + first + " or " + second;
    return false;
}

std::tm PcNow() {
    return LocalTime(std::time(nullptr));
}

std::optional<OperationRun> PrepareClock(const OperationWords& words, std::string& error) {
    if (!ExpectSubcommand(words, "read", "set", error)) return std::nullopt;
    if (words[0] == "read") {
        if (!ExpectWordCount(words, 1, 1, error)) return std::nullopt;
        return [](ServiceSurroundings& around) {
            ClockAndTaxesView view(RunReport(), around.programmingPassword());
            return Said(ClockAndTaxesOperations(view).readClock());
        };
    }
    if (words.size() != 1 && words.size() != 3) {
        error = "clock set takes no date and time (the PC's clock) or both: DD.MM.YY HH:MM";
        return std::nullopt;
    }
    const std::tm now = PcNow();
    const std::string date = words.size() == 3 ? words[1] : BoxDateText(now);
    const std::string time = words.size() == 3 ? words[2] : BoxTimeText(now);
    if (date.size() != 8 || !PrinterDate(date)) {
        error = "not a date DD.MM.YY: " + date;
        return std::nullopt;
    }
    if (time.size() != 5 || !BoxTime(time)) {
        error = "not a time HH:MM: " + time;
        return std::nullopt;
    }
    return [date, time](ServiceSurroundings& around) {
        ClockAndTaxesView view(RunReport(), around.programmingPassword());
        view.date = date;
        view.time = time;
        return Said(ClockAndTaxesOperations(view).setClock());
    };
}

std::optional<OperationRun> PrepareTaxes(const OperationWords& words, std::string& error) {
    if (!ExpectSubcommand(words, "read", "set", error)) return std::nullopt;
    if (words[0] == "read") {
        if (!ExpectWordCount(words, 1, 1, error)) return std::nullopt;
        return [](ServiceSurroundings& around) {
            ClockAndTaxesView view(RunReport(), around.programmingPassword());
            return Said(ClockAndTaxesOperations(view).readTaxes());
        };
    }
    if (!ExpectWordCount(words, 6, 6, error)) return std::nullopt;
    const std::string& mask = words[1];
    if (mask.size() != kTaxedGroups || mask.find_first_not_of("01") != std::string::npos) {
        error = "the mask is four characters 0 or 1, one per group А to Г: " + mask;
        return std::nullopt;
    }
    TaxRows rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {words[i + 2], mask[i] == '1' ? kTaxGroupEnabled : kTaxGroupDisabled};
    if (const TaxSettingDecision decision = TaxSettingFromGrid(rows); !decision.setting)
        return RefusedRun(decision.refusal);
    return [rows](ServiceSurroundings& around) {
        ClockAndTaxesView view(RunReport(), around.programmingPassword());
        view.rows = rows;
        return Said(ClockAndTaxesOperations(view).setTaxes());
    };
}

std::optional<OperationRun> PrepareNetwork(const OperationWords& words, std::string& error) {
    if (!ExpectSubcommand(words, "read", "write", error)) return std::nullopt;
    if (words[0] == "read") {
        if (!ExpectWordCount(words, 1, 1, error)) return std::nullopt;
        return [](ServiceSurroundings&) {
            NetworkView view(RunReport());
            return Said(NetworkOperations(view).readSettings());
        };
    }
    if (!ExpectWordCount(words, 2 + kNetworkBoxes, 2 + kNetworkBoxes, error)) return std::nullopt;
    if (words[1] != "0" && words[1] != "1") {
        error = "DHCP is 1 (on) or 0 (off): " + words[1];
        return std::nullopt;
    }
    NetworkBoxes boxes;
    boxes.dhcp = words[1] == "1";
    for (std::size_t i = 0; i < boxes.texts.size(); ++i) boxes.texts[i] = words[i + 2];
    if (const NetworkRecordDecision decision = NetworkRecordFromBoxes(boxes); !decision.data)
        return RefusedRun(decision.refusal);
    return [boxes](ServiceSurroundings&) {
        NetworkView view(RunReport());
        view.boxes = boxes;
        return Said(NetworkOperations(view).writeSettings());
    };
}

std::optional<OperationRun> PrepareModemState(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 1, error)) return std::nullopt;
    if (words.size() == 1 && words[0] != "--print") {
        error = "unexpected argument " + words[0];
        return std::nullopt;
    }
    const bool print = words.size() == 1;
    return [print](ServiceSurroundings&) {
        ModemView view(RunReport());
        view.print = print;
        return Said(ModemOperations(view).stateReport());
    };
}

std::optional<OperationRun> PrepareModemReport(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 0, error)) return std::nullopt;
    return [](ServiceSurroundings&) { return Said(PrintModemReport()); };
}

std::optional<OperationRun> PrepareIdDev(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 0, error)) return std::nullopt;
    return [](ServiceSurroundings&) {
        ModemView view(RunReport());
        return Said(ModemOperations(view).readIdDev());
    };
}

}  // namespace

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
