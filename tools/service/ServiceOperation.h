#pragma once

// The operations of kestrel-service. Each family of operations lives in a file of its own and
// returns its entries; Operations.cpp lists the families. To add an operation, add an entry to
// its family (or a new family and its line in Operations.cpp): --help lists it from the entry.

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Outcome.h"
#include "ToolHost.h"

namespace tools {

// An operation ready to run: its words are read and judged. `perform` runs it in the tool's
// host and says how it ended; the exit status follows from that outcome alone (ExitStatusFor),
// apart from the tool's own cases: a lost port, a refusal after something went out, unwritten
// output.
struct OperationRun {
    template <typename Perform>
    requires std::is_invocable_r_v<Outcome, Perform&, ToolHost&> OperationRun(
        Perform perform, bool talksToPrinter = true)
        : perform(std::move(perform)), talksToPrinter(talksToPrinter) {}

    std::function<Outcome(ToolHost& host)> perform;
    // False for a run that only shows why an argument was refused: the port is not even opened.
    bool talksToPrinter;
};

// A run that shows `message` as the window shows a refused input, and ends refused.
OperationRun RefusedRun(const std::string& message);

// The words after the operation's name, without the tool's own options.
using OperationWords = std::vector<std::string>;

struct ServiceOperation {
    const char* name;       // the first word: "drawer"
    const char* arguments;  // what follows it, for --help: "[MS]"
    const char* summary;    // one line for --help
    // Reads the words. Returns the run, or nullopt with `error` set to a message for standard
    // error when the words do not fit (nothing is sent then; the port is not even opened). An
    // argument the window would refuse with a message of its own gives a RefusedRun.
    std::function<std::optional<OperationRun>(const OperationWords& words, std::string& error)>
        prepare;
};

// The families.
std::vector<ServiceOperation> ReportOperations();
std::vector<ServiceOperation> CashOperations();
std::vector<ServiceOperation> ReceiptOperations();
std::vector<ServiceOperation> ClockAndModemOperations();
std::vector<ServiceOperation> PrinterInfoOperations();
std::vector<ServiceOperation> OperatorOperations();

// Every operation, family after family.
const std::vector<ServiceOperation>& AllOperations();
const ServiceOperation* FindOperation(const std::string& name);

// Helpers for the families' prepare functions: each returns false with `error` set.
bool ExpectWordCount(const OperationWords& words, std::size_t low, std::size_t high,
                     std::string& error);

}  // namespace tools
