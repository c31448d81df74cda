// kestrel-service: the service operations of the window from the command line, for engineers
// who script printers. Every message the window would show goes to standard output.

#include <cstdio>
#include <string>

#include "ExitStatus.h"
#include "Link.h"
#include "LinkOptions.h"
#include "PassThroughOption.h"
#include "Platform.h"
#include "PortLoss.h"
#include "PortOpenReason.h"
#include "ProgramInfo.h"
#include "Results.h"
#include "RunRecord.h"
#include "ServiceOperation.h"
#include "StandardDescriptors.h"
#include "ToolOptions.h"
#include "ToolHost.h"

namespace {

using namespace tools;

const char* const kUsage =
    "usage: kestrel-service [--port] PORT [--baud N] [--pass-through auto|0|1] [--json]\n"
    "         [password options] [--trace] [--trace-file FILE] [--trace-no-times] [--quick]\n"
    "         OPERATION [ARGUMENTS]\n";

const char* const kOptions =
    "  PORT     COM1 ... COM50 (COMn is /dev/ttyS(n-1), on Windows the port COMn)\n"
    "           or a device path such as /dev/ttyUSB0\n"
    "  --baud N                  9600, 19200 (the default), 57600 or 115200\n"
    "  --json                    one JSON object: messages, outcome, every exchange\n"
    "  --cashier N               test cashier's operator number (default 1)\n"
    "  --cashier-password P      test cashier's password (default 7419)\n"
    "  --programming-password P  programming operator's password (default 7419)\n"
    "  --reports-password P      reports operator's password (default 7419)\n"
    "  -h, --help                show this help and exit\n"
    "  --version                 show the version and exit\n";

const char* const kExitStatuses =
    "exit status: 0 success, 1 the printer reported an error, 2 no valid answer (timeout, NAK,\n"
    "             checksum), 3 refused input or command line (nothing sent), 4 the port cannot\n"
    "             be opened or went away, 5 standard output could not be written\n";

void PrintHelp() {
    std::printf("%s\n%s%s%s\noperations:\n", kUsage, kOptions, kPassThroughUsage,
                kLinkOptionsUsage);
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
    PassThroughChoice passThrough;
    bool json = false;
    bool help = false;
    LinkOptions link;
};

// Opens the port and decides the code page. kDone when the operation may talk to the printer;
// otherwise what the run ends with, said on standard error.
ExitStatus Connect(const Settings& settings, LinkSetup& linkSetup, RunRecord& record) {
    if (OpenPortByName(settings.line.port, settings.line.baud) < 0) {
        std::fprintf(stderr, "kestrel-service: %s\n", PortCannotBeOpenedMessage().c_str());
        return kPortNotOpened;
    }
    // The trace file only once the port is open: a failed connect leaves an old trace alone.
    std::string error;
    if (!linkSetup.start(settings.link, error)) {
        std::fprintf(stderr, "kestrel-service: %s\n", error.c_str());
        return kRefused;
    }
    // A port that goes away is said once; the operation then fails without further messages.
    SetPortLossHandler([&settings] {
        std::fprintf(stderr, "kestrel-service: %s\n", PortLostText(settings.line.port).c_str());
    });
    const ExitStatus decided =
        ApplyPassThrough(settings.passThrough, "kestrel-service",
                         [&record](const RetData& result) { record.list(result); });
    if (!CheckPortLoss()) return decided;  // told once, through the handler above
    return kPortNotOpened;
}

// Runs the operation (on the printer when it talks to it) and says how it went: the messages as
// they come, then the values read, or everything as one JSON object.
int RunOperation(const Settings& settings, const ServiceOperation& operation,
                 const OperationRun& run) {
    ResultState results;
    BindMainWindowResults(&results);
    ToolHost host(settings.passwords);
    RunRecord record(settings.json);
    LinkSetup linkSetup;
    ExitStatus status = run.talksToPrinter ? Connect(settings, linkSetup, record) : kDone;
    if (status == kDone) status = record.status(run.perform(host));
    ClosePort();
    const OperationReport& report = host.report();
    if (settings.json)
        std::fputs(record.json(operation.name, status, report).c_str(), stdout);
    else
        for (const std::string& line : report.lines()) std::printf("%s\n", line.c_str());
    return linkSetup.checked(CheckedOutput(status, "kestrel-service"), "kestrel-service");
}

}  // namespace

int main(int argc, char** argv) {
    TakeClosedStandardDescriptors();  // before anything opened can take 0, 1 or 2
    StartProgram(argc, argv);
    if (AnswerVersion(argc, argv, "kestrel-service"))
        return CheckedOutput(kDone, "kestrel-service");
    Settings settings;
    OptionParser parser;
    parser.addLine(settings.line);
    parser.addPasswords(settings.passwords);
    AddPassThroughOption(parser, settings.passThrough);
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
    // An operation's own options follow its name: one before it is no option of this tool.
    if (settings.line.port.rfind("--", 0) == 0)
        return UsageError("unknown option " + settings.line.port);
    if (!words.empty() && words.front().rfind("--", 0) == 0)
        return UsageError("unknown option " + words.front());
    if (words.empty()) return UsageError("an operation is needed");
    const ServiceOperation* operation = FindOperation(words.front());
    if (!operation) return UsageError("unknown operation " + words.front());
    // Every argument is judged here, before the port is opened: a refused one sends nothing.
    const std::optional<OperationRun> run =
        operation->prepare(OperationWords(words.begin() + 1, words.end()), error);
    if (!run)
        return UsageError(error, "usage: kestrel-service [options] PORT " +
                                     std::string(operation->name) + " " + operation->arguments +
                                     "\n");
    return RunOperation(settings, *operation, *run);
}
