// kestrel-endurance: the endurance test without a window, for benches that burn in printers
// unattended.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BurnIn.h"
#include "HeadlessHost.h"
#include "HtmlReport.h"
#include "Link.h"
#include "LinkOptions.h"
#include "LogFileName.h"
#include "Platform.h"
#include "PrinterRecord.h"
#include "PrinterRun.h"
#include "ProgramInfo.h"
#ifndef _WIN32
#include "PtyPrinter.h"
#endif
#include "StandardDescriptors.h"
#include "ToolOptions.h"

namespace {

const char* const kUsage =
    "usage: kestrel-endurance ([--port] PORT... | --demo) [--baud N] [--passes N] [--delay MS]\n"
    "         [--no-fiscal] [--cashier N] [--cashier-password P] [--programming-password P]\n"
    "         [--reports-password P] [--log FILE | --log-dir DIR] [--json] [--report FILE]\n"
    "         [--timer-wait MS]\n"
    "The endurance test of page \"Тест РРО\" without a window: the log on standard output,\n"
    "messages on standard error; Ctrl+C stops at the next checkpoint. Several ports: every\n"
    "printer at once, one progress line each, a summary table at the end.\n"
    "  --port PORT               COM1 ... COM50 or a device path (--port may be left out);\n"
    "                            repeated, or several bare ports, for a burn-in of several\n"
    "  --demo                    test the built-in virtual printer (fast) instead of a port\n"
    "  --baud N                  line speed, 19200 unless given\n"
    "  --passes N                number of passes, 1 unless given\n"
    "  --delay MS                pause after each sub-test, 1500 unless given\n"
    "  --no-fiscal               skip the fiscal and refund receipts\n"
    "  --cashier N               the test cashier, 1 unless given\n"
    "  --cashier-password P, --programming-password P, --reports-password P\n"
    "                            the passwords the test sends, 7419 unless given\n"
    "  --log FILE                save the log of a started run to FILE (Windows-1251, CR LF);\n"
    "                            one port only\n"
    "  --log-dir DIR             one log per printer in DIR, named after its port\n"
    "                            (/dev/ttyUSB0: ttyUSB0.log, COM3: COM3.log)\n"
    "  --json                    the summary as one JSON array instead of the log or the table\n"
    "  --report FILE             an HTML report with plots: summary, errors per pass, time per\n"
    "                            sub-test\n"
    "  --timer-wait MS           how long the clock check waits, 60000 unless given\n"
    "  -h, --help                show this help and exit\n"
    "  --version                 show the version and exit\n";

// After the wire options.
const char* const kStatusesAndSignals =
    "exit status: 0 run ended without errors, 1 run ended with errors, 2 not started,\n"
    "             3 aborted or stopped (a lost port included), 5 standard output could not be\n"
    "             written; of several printers the highest\n"
    "SIGINT, SIGTERM and SIGHUP stop every run at its next checkpoint; a second SIGINT, a\n"
    "SIGTERM or a SIGHUP also ends an exchange that a printer keeps waiting with SYN.\n"
    "On Windows Ctrl+C and Ctrl+Break are SIGINT, a closed console window SIGTERM.\n";

// The command line beyond one printer's settings.
struct CommandLine {
    HeadlessSettings settings;
    LinkOptions link;
    std::vector<std::string> ports;
    std::string logFolder;
    bool json = false;
    std::string reportFile;
};

// The run's own status, unless what it wrote could not reach standard output (`reason`): that
// is said on standard error with the run's status, and the exit status says the output failed.
int CheckedOutput(int status, std::string reason) {
    errno = 0;
    if (reason.empty() && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        reason = std::strerror(errno != 0 ? errno : EIO);
    if (reason.empty()) return status;
    std::fprintf(stderr, "Стандартный вывод не записан (%s); тест: %d, %s\n", reason.c_str(),
                 status, StatusMeaning(status));
    return kOutputLost;
}

// What cannot go together with several ports or with each other; "" when all is well.
std::string BurnInMistake(const CommandLine& line) {
    if (line.settings.demo && !line.ports.empty()) return "a port or --demo, not both";
    if (!line.settings.logFile.empty() && !line.logFolder.empty())
        return "--log or --log-dir, not both";
    if (line.ports.size() > 1 && !line.settings.logFile.empty())
        return "--log FILE takes one port; give --log-dir DIR for several";
    std::set<std::string> ports, logs;
    for (const std::string& port : line.ports) {
        if (!ports.insert(port).second) return "port " + port + " is given twice";
        if (!line.logFolder.empty() && !logs.insert(LogFileName(port)).second)
            return "two ports would share the log " + LogFileName(port);
    }
    return "";
}

// Reads the command line; on a mistake returns false with `error` set.
bool ParseArguments(int argc, char** argv, CommandLine& line, std::string& error) {
    HeadlessSettings& settings = line.settings;
    tools::OptionParser parser;
    AddLinkOptions(parser, line.link);
    parser.addPorts(line.ports, settings.line.baud);
    parser.addPortlessFlag("--demo", settings.demo);
    parser.addPasswords(settings.passwords);
    parser.addText("--passes", settings.passes);
    parser.addText("--delay", settings.delay);
    parser.addFlag("--no-fiscal", settings.noFiscal);
    parser.addText("--log", settings.logFile);
    parser.addText("--log-dir", line.logFolder);
    parser.addFlag("--json", line.json);
    parser.addText("--report", line.reportFile);
    parser.addNumber("--timer-wait", settings.timerWaitMs, 0, 24 * 60 * 60 * 1000);
    parser.takeNoData();
    if (!parser.parse(argc, argv, error)) return false;
    error = BurnInMistake(line);
    return error.empty();
}

// The folder for the printers' logs, made when it is missing.
bool MakeLogFolder(const std::string& folder) {
    if (folder.empty()) return true;
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (!failure && std::filesystem::is_directory(folder, failure)) return true;
    std::fprintf(stderr, "kestrel-endurance: --log-dir %s: %s\n", folder.c_str(),
                 (failure ? failure.message() : std::string("not a folder")).c_str());
    return false;
}

// Writes the report when one was asked for; a report that cannot be written turns a clean
// status into 1.
int WithReport(int status, const CommandLine& line, const std::vector<PrinterSnapshot>& printers) {
    std::string error;
    if (line.reportFile.empty() || WriteHtmlReport(printers, line.reportFile, error)) return status;
    std::fprintf(stderr, "Не удалось сохранить отчет:\n%s\n", error.c_str());
    return status == kClean ? kErrors : status;
}

// One printer as ever: the log on standard output, messages on standard error.
int RunOnePrinter(const CommandLine& line, LinkSetup& link) {
    PrinterRecord record(line.settings.line.port);
    PrinterRunSetup run;
    if (!line.reportFile.empty()) run.output.record = &record;
    run.output.tell = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    run.logFile = line.logFolder.empty()
                      ? line.settings.logFile
                      : line.logFolder + "/" + LogFileName(line.settings.line.port);
    // The trace file only once the port is open: a failed connect leaves an old trace alone.
    run.portOpened = [&line, &link] {
        std::string error;
        if (link.start(line.link, error)) return true;
        std::fprintf(stderr, "kestrel-endurance: %s\n", error.c_str());
        return false;
    };
    const PrinterRunEnd end = RunPrinter(line.settings, std::move(run));
    const int status = WithReport(end.status, line, {record.snapshot()});
    return link.checked(CheckedOutput(status, end.outputError), "kestrel-endurance");
}

// Every printer at once; the highest of their statuses.
int RunSeveralPrinters(const CommandLine& line, LinkSetup& link) {
    std::string error;
    if (!link.open(line.link, error)) {
        std::fprintf(stderr, "kestrel-endurance: %s\n", error.c_str());
        return kNotStarted;
    }
    BurnInSetup setup{line.settings, line.ports, line.logFolder, ProgressBoard::Mode::Plain,
                      line.json};
    if (isatty(STDOUT_FILENO))
        setup.progress = ProgressBoard::Mode::InPlace;
    else if (line.json)
        setup.progress = ProgressBoard::Mode::Silent;  // standard output holds the JSON only
    const BurnInEnd end = RunBurnIn(setup, link);
    int status = kClean;
    for (const PrinterSnapshot& printer : end.printers) status = std::max(status, printer.status);
    return link.checked(CheckedOutput(WithReport(status, line, end.printers), end.outputError),
                        "kestrel-endurance");
}

// The virtual printer the demo tests, serving on a pseudo-terminal of its own until the end.
#ifdef _WIN32
struct NoDemoPrinter {};
std::unique_ptr<NoDemoPrinter> StartDemoPrinter(HeadlessSettings&) {
    std::fprintf(stderr,
                 "Нет виртуального регистратора: под Windows его не на чем запустить "
                 "(нужен псевдотерминал); проверьте настоящий регистратор на COM-порту\n");
    return nullptr;
}
#else
std::unique_ptr<emulator::PtyPrinter> StartDemoPrinter(HeadlessSettings& settings) {
    auto printer = std::make_unique<emulator::PtyPrinter>(emulator::PtyPrinter::Options{true});
    if (!printer->start()) {
        std::fprintf(stderr, "Нет виртуального регистратора: %s\n", printer->error().c_str());
        return nullptr;
    }
    settings.line.port = printer->path();
    return printer;
}
#endif

// The first SIGINT stops the run at its next checkpoint. A second one, SIGTERM or SIGHUP also
// ends an exchange that a printer keeps waiting with SYN, so the checkpoint comes at once: a
// service manager or a dropped ssh session sends only one signal and waits for no one.
void Interrupt(int signal) {
    if (signal != SIGINT || HeadlessHost::interrupted) AbandonExchange();
    HeadlessHost::interrupted = 1;
}

}  // namespace

int main(int argc, char** argv) {
    TakeClosedStandardDescriptors();  // before anything opened can take 0, 1 or 2
    tools::StartProgram(argc, argv);
    // Dates and times in the log as this system writes them; numbers keep their point.
    std::setlocale(LC_TIME, "");
    const std::string usage = std::string(kUsage) + kLinkOptionsUsage + kStatusesAndSignals;
    if (AnswerHelpOrVersion(argc, argv, "kestrel-endurance", usage.c_str())) return kClean;
    CommandLine line;
    std::string error;
    if (!ParseArguments(argc, argv, line, error)) {
        std::fprintf(stderr, "kestrel-endurance: %s\n%s", error.c_str(), usage.c_str());
        return kNotStarted;
    }
    if (!MakeLogFolder(line.logFolder)) return kNotStarted;
    LinkSetup link;
    decltype(StartDemoPrinter(line.settings)) demoPrinter;
    if (line.settings.demo) {
        if (!(demoPrinter = StartDemoPrinter(line.settings))) return kNotStarted;
        line.ports = {line.settings.line.port};
    }
    // A stop from the keyboard, from a service manager or from a closed terminal: every run
    // stops at its next checkpoint and its log is saved. A reader that went away is seen as a
    // failed write, not as a reason to die with the logs unsaved.
    tools::OnStopRequest(Interrupt);
    if (line.ports.size() > 1 || line.json) return RunSeveralPrinters(line, link);
    line.settings.line.port = line.ports.front();
    return RunOnePrinter(line, link);
}
