#include "HeadlessSurroundings.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Commands.h"
#include "MessageBox.h"
#include "PortLoss.h"
#include "PrinterReadiness.h"
#include "Results.h"
#include "Windows1251.h"

volatile std::sig_atomic_t HeadlessSurroundings::interrupted = 0;

std::string HeadlessSurroundings::cashierPassword() {
    return Utf8ToWindows1251(settings_.passwords.cashierPassword);
}

std::string HeadlessSurroundings::programmingPassword() {
    return Utf8ToWindows1251(settings_.passwords.programmingPassword);
}

std::string HeadlessSurroundings::reportsPassword() {
    return Utf8ToWindows1251(settings_.passwords.reportsPassword);
}

std::string HeadlessSurroundings::nowText() {
    const std::tm local = now();
    char text[64];
    std::strftime(text, sizeof text, "%x %X", &local);
    return text;
}

void HeadlessSurroundings::appendLog(const std::string& line) {
    log_.push_back(line);
    if (outputError_.empty()) writeOutput(line);
}

// Standard output that cannot be written (a full disk, a reader that went away) is said once on
// standard error; the run goes on, and --log still gets the whole log.
void HeadlessSurroundings::writeOutput(const std::string& line) {
    errno = 0;
    if (std::printf("%s\n", line.c_str()) >= 0 && std::fflush(stdout) == 0) return;
    outputError_ = std::strerror(errno != 0 ? errno : EIO);
    std::fprintf(stderr, "Журнал не выводится на стандартный вывод: %s\n", outputError_.c_str());
}

void HeadlessSurroundings::showMessage(const std::string& text, MessageKind kind) {
    ShowMessage(text, kind);
}

void HeadlessSurroundings::portLost() {
    std::fprintf(stderr, "%s\n", PortLostText(settings_.line.port).c_str());
    stopRequested_ = true;
}

void HeadlessSurroundings::letEventsThrough() {
    if (interrupted) stopRequested_ = true;
}

// A pause; an interrupt cuts it short so that the next checkpoint stops the run.
void HeadlessSurroundings::wait(int milliseconds) {
    for (int left = milliseconds; left > 0 && !interrupted; left -= 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, 50)));
    }
}

// What the incorrect-state dialog would list, asked of the printer afresh.
void HeadlessSurroundings::showStateDialogAndEnd() {
    stateRefused_ = true;
    ResultState dialog;
    BindStateDialogResults(&dialog);
    GetDiagnostics(0, PrinterResults3, 0, 1);
    BindStateDialogResults(nullptr);
    if (dialog.ErrorCount > 0) {
        ShowWarning("Ошибка получения информации");
        return;
    }
    std::fprintf(stderr, "Некорректное состояние Velkor VK4410T:\n");
    for (const std::string& problem : PrinterStateProblems(dialog.LastResult.Flags))
        std::fprintf(stderr, "%s\n", problem.c_str());
}
