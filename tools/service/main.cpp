// kestrel-service: the service operations of the window from the command line, for engineers
// who script printers. Every message the window would show goes to standard output.

#include <cstdio>
#include <string>

#include "ExitStatus.h"
#include "Link.h"
#include "LinkOptions.h"
#include "OperationReport.h"
#include "Platform.h"
#include "PortLoss.h"
#include "PortOpenReason.h"
#include "ProgramInfo.h"
#include "Results.h"
#include "RunRecord.h"
#include "ServiceOperation.h"
#include "ToolOptions.h"
#include "ToolSurroundings.h"

namespace {

using namespace tools;

const char* const kUsage =
    "usage: kestrel-service [--port] PORT [--baud N] [--json] [password options] [--trace]\n"
    "         [--trace-file FILE] [--trace-no-times] [--quick] OPERATION [ARGUMENTS]\n";

const char* const kOptions =
    "  PORT     COM1 ... COM50 (COMn is /dev/ttyS(n-1), on Windows the port COMn)\n"
    "           or a device path such as /dev/ttyUSB0\n"
    "  --baud N                  9600, 19200 (the default), 57600 or 115200\n"
    "  --json                    one JSON object: messages, outcome, every exchange\n"
    "  --cashier N               test cashier's operator number (default 1)\n"
    "  --cashier-password P      test cashier's password (default 7419)\n"
    "  --programming-password P  programming operator's password (default 7419)\n"
    "  --reports-password P      reports operator's password (default 7419)\n"
    "  --help                    show this help and exit\n"
    "  --version                 show the version and exit\n";

const char* const kExitStatuses =
    "exit status: 0 success, 1 the printer reported an error, 2 no valid answer (timeout, NAK,\n"
    "             checksum), 3 refused input or command line (nothing sent), 4 the port cannot\n"
    "             be opened or went away, 5 standard output could not be written\n";

void PrintHelp() {
    std::printf("%s\n%s%s\noperations:\n", kUsage, kOptions, kLinkOptionsUsage);
    for (const ServiceOperation& operation : AllOperations()) {
        const char* blank = *operation.arguments ? " " : "";
        std::printf("  %s%s%s\n      %s\n", operation.name, blank, operation.arguments,
                    operation.summary);
    }
    std::printf("\n%s", kExitStatuses);
}

int UsageError(const std::string& error, const std::string& usage = kUsage) {
    std::fprintf(stderr, "kestrel-service: %s\n%s(kestrel-service --help lists the operations)\n",
                 error.c_str(), usage.c_str());
    return kRefused;
}

struct Settings {
    LineOptions line;
    PasswordOptions passwords;
    bool json = false;
    bool help = false;
    LinkOptions link;
};

}  // namespace

int main(int argc, char** argv) {
    StartProgram(argc, argv);
    if (AnswerVersion(argc, argv, "kestrel-service"))
        return CheckedOutput(kDone, "kestrel-service");
    Settings settings;
    OptionParser parser;
    parser.addLine(settings.line);
    parser.addPasswords(settings.passwords);
    parser.addFlag("--json", settings.json);
    parser.addHelp(settings.help);
    AddLinkOptions(parser, settings.link);
    parser.keepUnknownOptions();  // an operation's own options, such as --delete-articles
    std::string error;
    if (!parser.parse(argc, argv, error)) return UsageError(error);
    if (settings.help) {
        PrintHelp();
        return CheckedOutput(kDone, "kestrel-service");
    }
    const OperationWords& words = parser.words();
    if (words.empty()) return UsageError("an operation is needed");
    const ServiceOperation* operation = FindOperation(words.front());
    if (!operation) return UsageError("unknown operation " + words.front());
    const std::optional<OperationRun> run =
        operation->prepare(OperationWords(words.begin() + 1, words.end()), error);
    if (!run)
        return UsageError(error, "usage: kestrel-service [options] PORT " +
                                     std::string(operation->name) + " " + operation->arguments +
                                     "\n");

    LinkSetup linkSetup;
    if (!linkSetup.start(settings.link, error)) return UsageError(error);
    if (OpenPortByName(settings.line.port, settings.line.baud) < 0) {
        std::fprintf(stderr, "kestrel-service: %s\n", PortCannotBeOpenedMessage().c_str());
        return kPortNotOpened;
    }
    ResultState results;
    BindMainWindowResults(&results);
    // A port that goes away is said once; the operation then fails without further messages.
    SetPortLossHandler([&settings] {
        std::fprintf(stderr, "kestrel-service: %s\n", PortLostText(settings.line.port).c_str());
    });
    ToolSurroundings surroundings(settings.passwords);
    RunRecord record(settings.json);
    const ServiceOutcome end = (*run)(surroundings);
    ClosePort();
    const OperationReport& report = RunReport();
    if (settings.json)
        std::fputs(record.json(operation->name, end, report).c_str(), stdout);
    else
        for (const std::string& line : report.lines()) std::printf("%s\n", line.c_str());
    return CheckedOutput(PortLost() ? kPortNotOpened : record.status(end, report),
                         "kestrel-service");
}
