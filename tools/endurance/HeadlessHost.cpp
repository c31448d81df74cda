#include "HeadlessHost.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Commands.h"
#include "JudgedCall.h"
#include "MessageBox.h"
#include "PortLoss.h"
#include "PrinterReadiness.h"
#include "PrinterRecord.h"
#include "Results.h"
#include "TestLog.h"
#include "Windows1251.h"

volatile std::sig_atomic_t HeadlessHost::interrupted = 0;

std::string HeadlessHost::cashierPassword() {
    return Utf8ToWindows1251(settings_.passwords.cashierPassword);
}

std::string HeadlessHost::programmingPassword() {
    return Utf8ToWindows1251(settings_.passwords.programmingPassword);
}

std::string HeadlessHost::reportsPassword() {
    return Utf8ToWindows1251(settings_.passwords.reportsPassword);
}

void HeadlessHost::appendLog(const std::string& line) {
    if (output_.logFile) output_.logFile->append(line);
    if (output_.echoLog && outputError_.empty()) writeOutput(line);
}

// Standard output that cannot be written (a full disk, a reader that went away) is said once on
// standard error; the run goes on, and --log still gets the whole log.
void HeadlessHost::writeOutput(const std::string& line) {
    errno = 0;
    if (std::printf("%s\n", line.c_str()) >= 0 && std::fflush(stdout) == 0) return;
    outputError_ = std::strerror(errno != 0 ? errno : EIO);
    std::fprintf(stderr, "Журнал не выводится на стандартный вывод: %s\n", outputError_.c_str());
}

void HeadlessHost::show(const std::string& text, MessageKind kind) {
    ShowMessage(text, kind);
}

void HeadlessHost::portLost() {
    output_.tell(PortLostText(settings_.line.port));
    state_.StopRequested = true;
}

void HeadlessHost::showProgress(int pass, int passes, int subtest) {
    if (output_.record) output_.record->subtestStarted(pass, passes, subtest, state_.TotalErrors);
}

void HeadlessHost::letEventsThrough() {
    if (output_.record) output_.record->errorsNow(state_.TotalErrors);
    if (interrupted) state_.StopRequested = true;
}

// A pause; an interrupt cuts it short so that the next checkpoint stops the run.
void HeadlessHost::wait(int milliseconds) {
    for (int left = milliseconds; left > 0 && !interrupted; left -= 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, 50)));
    }
}

// What the incorrect-state dialog would list, asked of the printer afresh.
void HeadlessHost::showStateDialogAndEnd() {
    stateRefused_ = true;
    ResultState dialog;
    BindStateDialogResults(&dialog);
    const Outcome asked =
        JudgedCall([] { return GetDiagnostics(0, PrinterResults3, 0, 1); }, dialog);
    BindStateDialogResults(nullptr);
    if (asked != Outcome::Done) {
        ShowWarning("Ошибка получения информации");
        return;
    }
    output_.tell("Некорректное состояние Velkor VK4410T:");
    for (const std::string& problem : PrinterStateProblems(dialog.LastResult.Flags))
        output_.tell(problem);
}
