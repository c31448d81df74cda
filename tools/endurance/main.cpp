// kestrel-endurance: the endurance test without a window, for benches that burn in printers
// unattended.

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "EnduranceRun.h"
#include "HeadlessSurroundings.h"
#include "Link.h"
#include "MessageBox.h"
#include "Results.h"
#include "TestLog.h"
#include "TypedField.h"

namespace {

const char* const kUsage =
    "usage: kestrel-endurance --port PORT [--baud N] [--passes N] [--delay MS] [--no-fiscal]\n"
    "         [--cashier N] [--cashier-password P] [--programming-password P]\n"
    "         [--reports-password P] [--log FILE] [--timer-wait MS]\n"
    "exit status: 0 run ended without errors, 1 run ended with errors, 2 not started,\n"
    "             3 aborted or stopped, 5 standard output could not be written\n"
    "SIGINT, SIGTERM and SIGHUP stop the run at its next checkpoint.\n";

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

std::optional<int> Number(const char* text) {
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

bool ParseArguments(int argc, char** argv, HeadlessSettings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-fiscal") {
            settings.noFiscal = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        std::optional<int> number = Number(value);
        if (option == "--port")
            settings.port = value;
        else if (option == "--passes")
            settings.passes = value;
        else if (option == "--delay")
            settings.delay = value;
        else if (option == "--cashier-password")
            settings.cashierPassword = value;
        else if (option == "--programming-password")
            settings.programmingPassword = value;
        else if (option == "--reports-password")
            settings.reportsPassword = value;
        else if (option == "--log")
            settings.logFile = value;
        else if (option == "--baud" && number)
            settings.baud = *number;
        else if (option == "--cashier" && number)
            settings.cashier = *number;
        else if (option == "--timer-wait" && number)
            settings.timerWaitMs = *number;
        else
            return false;
    }
    return !settings.port.empty();
}

// The test passwords go into the middle of their commands' data: refused as arguments when
// they cannot be sent as typed.
bool PasswordsFit(const HeadlessSettings& settings) {
    const std::pair<const std::string*, const char*> passwords[] = {
        {&settings.cashierPassword, "--cashier-password"},
        {&settings.programmingPassword, "--programming-password"},
        {&settings.reportsPassword, "--reports-password"}};
    for (const auto& [password, option] : passwords) {
        std::string refusal;
        if (!TypedField(*password, option, FieldPlace::Middle, refusal)) {
            std::fprintf(stderr, "%s\n", refusal.c_str());
            return false;
        }
    }
    return true;
}

void Interrupt(int) {
    HeadlessSurroundings::interrupted = 1;
}

int StatusFor(EnduranceOutcome outcome, int total) {
    switch (outcome) {
        case EnduranceOutcome::Completed:
            return total == 0 ? kClean : kErrors;
        case EnduranceOutcome::NotStarted:
        case EnduranceOutcome::StateRefused:
            return kNotStarted;
        default:
            return kStopped;
    }
}

}  // namespace

int main(int argc, char** argv) {
    HeadlessSettings settings;
    if (!ParseArguments(argc, argv, settings)) {
        std::fputs(kUsage, stderr);
        return kNotStarted;
    }
    if (!PasswordsFit(settings)) return kNotStarted;
    SetMessageBox([](std::string_view text, MessageKind) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
    if (OpenPortByName(settings.port, settings.baud) < 0) {
        std::fprintf(stderr, "Невозможно подключить порт (%s)\n", LastOpenError().c_str());
        return kNotStarted;
    }
    // A stop from the keyboard, from a service manager or from a closed terminal: the run
    // stops at its next checkpoint and its log is saved. A reader that went away is seen as a
    // failed write, not as a reason to die with the log unsaved.
    for (const int stopSignal : {SIGINT, SIGTERM, SIGHUP}) std::signal(stopSignal, Interrupt);
    std::signal(SIGPIPE, SIG_IGN);
    ResultState results;
    BindMainWindowResults(&results);
    HeadlessSurroundings surroundings(settings);
    EnduranceRun run(surroundings);
    const EnduranceOutcome outcome = run.run();
    ClosePort();
    int status = StatusFor(outcome, run.summaryTotal());
    std::string error;
    if (!settings.logFile.empty() && !SaveTestLog(surroundings.log(), settings.logFile, error)) {
        std::fprintf(stderr, "Не удалось сохранить журнал теста:\n%s\n", error.c_str());
        if (status == kClean) status = kErrors;
    }
    return CheckedOutput(status, surroundings);
}
