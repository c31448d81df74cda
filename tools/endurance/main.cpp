// kestrel-endurance: the endurance test without a window, for benches that burn in printers
// unattended.

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "EnduranceRun.h"
#include "HeadlessSurroundings.h"
#include "Link.h"
#include "LinkOptions.h"
#include "MessageBox.h"
#include "PortLoss.h"
#include "Platform.h"
#include "PortOpenReason.h"
#include "ProgramInfo.h"
#ifndef _WIN32
#include "PtyPrinter.h"
#endif
#include "Results.h"
#include "TestLog.h"
#include "ToolOptions.h"

namespace {

const char* const kUsage =
    "usage: kestrel-endurance ([--port] PORT | --demo) [--baud N] [--passes N] [--delay MS]\n"
    "         [--no-fiscal] [--cashier N] [--cashier-password P] [--programming-password P]\n"
    "         [--reports-password P] [--log FILE] [--timer-wait MS]\n"
    "The endurance test of page \"Тест РРО\" without a window: the log on standard output,\n"
    "messages on standard error; Ctrl+C stops at the next checkpoint.\n"
    "  --port PORT            COM1 ... COM50 or a device path (--port may be left out)\n"
    "  --demo                 test the built-in virtual printer (fast) instead of a port\n"
    "  --baud N               line speed, 19200 unless given\n"
    "  --passes N             number of passes, 1 unless given\n"
    "  --delay MS             pause between commands, 1500 unless given\n"
    "  --no-fiscal            skip the fiscal and refund receipts\n"
    "  --cashier N            the test cashier, 1 unless given\n"
    "  --cashier-password P, --programming-password P, --reports-password P\n"
    "                         the passwords the test sends, 7419 unless given\n"
    "  --log FILE             save the log of a started run to FILE (Windows-1251, CR LF)\n"
    "  --timer-wait MS        how long the clock check waits, 60000 unless given\n"
    "  --trace, --trace-file FILE, --trace-no-times, --quick: the wire (below)\n"
    "  --help                 show this help and exit\n"
    "  --version              show the version and exit\n"
    "exit status: 0 run ended without errors, 1 run ended with errors, 2 not started,\n"
    "             3 aborted or stopped (a lost port included), 5 standard output could not be\n"
    "             written\n"
    "SIGINT, SIGTERM and SIGHUP stop the run at its next checkpoint; a second SIGINT or a\n"
    "SIGTERM also ends an exchange that the printer keeps waiting with SYN. On Windows Ctrl+C\n"
    "and Ctrl+Break are SIGINT, a closed console window SIGTERM.\n";

enum ExitStatus { kClean = 0, kErrors = 1, kNotStarted = 2, kStopped = 3, kOutputLost = 5 };

const char* StatusMeaning(int status) {
    switch (status) {
        case kClean:
            return "без ошибок";
        case kErrors:
            return "с ошибками";
        case kNotStarted:
            return "не начат";
        default:
            return "прерван или остановлен";
    }
}

// The run's own status, unless its log could not reach standard output: that is said on
// standard error with the run's status, and the exit status says the output failed.
int CheckedOutput(int status, const HeadlessSurroundings& surroundings) {
    std::string reason = surroundings.outputError();
    errno = 0;
    if (reason.empty() && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        reason = std::strerror(errno != 0 ? errno : EIO);
    if (reason.empty()) return status;
    std::fprintf(stderr, "Стандартный вывод не записан (%s); тест: %d, %s\n", reason.c_str(),
                 status, StatusMeaning(status));
    return kOutputLost;
}

// Reads the command line into `settings`; on a mistake returns false with `error` set.
bool ParseArguments(int argc, char** argv, HeadlessSettings& settings, LinkOptions& link,
                    std::string& error) {
    tools::OptionParser parser;
    AddLinkOptions(parser, link);
    parser.addLine(settings.line);
    parser.addPortlessFlag("--demo", settings.demo);
    parser.addPasswords(settings.passwords);
    parser.addText("--passes", settings.passes);
    parser.addText("--delay", settings.delay);
    parser.addFlag("--no-fiscal", settings.noFiscal);
    parser.addText("--log", settings.logFile);
    parser.addNumber("--timer-wait", settings.timerWaitMs, 0, 24 * 60 * 60 * 1000);
    if (!parser.parse(argc, argv, error)) return false;
    if (!parser.words().empty()) return error = "unexpected " + parser.words().front(), false;
    if (settings.demo && !settings.line.port.empty())
        return error = "a port or --demo, not both", false;
    return true;
}

// The virtual printer the demo tests, serving on a pseudo-terminal of its own until the end.
#ifdef _WIN32
struct NoDemoPrinter {};
std::unique_ptr<NoDemoPrinter> StartDemoPrinter(HeadlessSettings&) {
    std::fprintf(stderr, "Нет виртуального регистратора: под Windows его не на чем запустить "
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

// The first SIGINT or SIGHUP stops the run at its next checkpoint. A second one, or SIGTERM,
// also ends an exchange that a printer keeps waiting with SYN, so the checkpoint comes at once.
void Interrupt(int signal) {
    if (signal == SIGTERM || HeadlessSurroundings::interrupted) AbandonExchange();
    HeadlessSurroundings::interrupted = 1;
}

int StatusFor(EnduranceOutcome outcome, int total) {
    switch (outcome) {
        case EnduranceOutcome::Completed:
            return total == 0 ? kClean : kErrors;
        case EnduranceOutcome::NotStarted:
        case EnduranceOutcome::StateRefused:
        case EnduranceOutcome::HeaderRefused:  // refused before the first pass: nothing ran
            return kNotStarted;
        default:
            return kStopped;
    }
}

// Whether the passes began (and so there is a log worth writing).
bool RunStarted(EnduranceOutcome outcome) {
    return outcome == EnduranceOutcome::Completed || outcome == EnduranceOutcome::Stopped ||
           outcome == EnduranceOutcome::Aborted;
}

}  // namespace

int main(int argc, char** argv) {
    tools::StartProgram(argc, argv);
    // Dates and times in the log as this system writes them; numbers keep their point.
    std::setlocale(LC_TIME, "");
    const std::string usage = std::string(kUsage) + kLinkOptionsUsage;
    if (AnswerHelpOrVersion(argc, argv, "kestrel-endurance", usage.c_str())) return kClean;
    HeadlessSettings settings;
    LinkOptions linkOptions;
    std::string error;
    if (!ParseArguments(argc, argv, settings, linkOptions, error)) {
        std::fprintf(stderr, "kestrel-endurance: %s\n%s%s", error.c_str(), kUsage,
                     kLinkOptionsUsage);
        return kNotStarted;
    }
    LinkSetup linkSetup;
    if (!linkSetup.start(linkOptions, error)) {
        std::fprintf(stderr, "kestrel-endurance: %s\n", error.c_str());
        return kNotStarted;
    }
    decltype(StartDemoPrinter(settings)) demoPrinter;
    if (settings.demo && !(demoPrinter = StartDemoPrinter(settings))) return kNotStarted;
    SetMessageBox([](std::string_view text, MessageKind) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
    if (OpenPortByName(settings.line.port, settings.line.baud) < 0) {
        std::fprintf(stderr, "%s\n", PortCannotBeOpenedMessage().c_str());
        return kNotStarted;
    }
    // A stop from the keyboard, from a service manager or from a closed terminal: the run
    // stops at its next checkpoint and its log is saved.
    tools::OnStopRequest(Interrupt);
    ResultState results;
    BindMainWindowResults(&results);
    HeadlessSurroundings surroundings(settings);
    SetPortLossHandler([&surroundings] { surroundings.portLost(); });
    EnduranceRun run(surroundings);
    const EnduranceOutcome outcome = run.run();
    ClosePort();
    int status = PortLost() ? kStopped : StatusFor(outcome, run.summaryTotal());
    // A run that never started leaves an existing log file as it was.
    if (RunStarted(outcome) && !settings.logFile.empty() &&
        !SaveTestLog(surroundings.log(), settings.logFile, error)) {
        std::fprintf(stderr, "Не удалось сохранить журнал теста:\n%s\n", error.c_str());
        if (status == kClean) status = kErrors;
    }
    return CheckedOutput(status, surroundings);
}
