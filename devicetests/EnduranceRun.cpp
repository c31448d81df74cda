#include "EnduranceRun.h"

#include <optional>

#include "Commands.h"
#include "JudgedCall.h"
#include "Link.h"
#include "LongTestGuard.h"
#include "PassThroughDecision.h"
#include "PrinterReadiness.h"
#include "ReceiptHeader.h"
#include "Results.h"
#include "TypedInteger.h"
#include "Windows1251.h"

namespace {

const char* const kStars30 = "******************************";
const char* const kStars35 = "***********************************";

std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

}  // namespace

EnduranceRun::EnduranceRun(EnduranceHost& host) : around_(host) {}

Outcome EnduranceRun::run() {
    passesBegan_ = false;
    // "Старт" is enabled again by "Стоп" before the run has reached its checkpoint: a click on it
    // there must not start a second run inside the first.
    const LongTestGuard guard(around_.runState().LongTestRunning, LongTest::Endurance);
    if (!guard.acquired()) {
        around_.showWarning(LongTestRunningText());
        return Outcome::AnotherRunning;
    }
    around_.runState().BusyCode = 1;
    if (const std::optional<Outcome> refused = startChecks()) return *refused;
    around_.setButtons(false, true);
    around_.runState().StopRequested = false;
    identifyPrinter();
    if (!programReceiptHeader()) {
        // A line that went with the port is no refusal by the printer: the run just stops.
        if (PortLost() && checkpoint() == Flow::Stop) return Outcome::Stopped;
        around_.endApplication();
        return Outcome::PrinterError;
    }
    around_.runState().TotalErrors = 0;
    passesBegan_ = true;
    writeDatedLines("Тест Velkor VK4410T", {});
    for (pass_ = 1; pass_ <= passes_; ++pass_) {
        const Flow flow = runPass(pass_);
        if (flow == Flow::Stop) return Outcome::Stopped;
        if (flow == Flow::Abort) return Outcome::PrinterError;
    }
    summaryTotal_ = around_.runState().TotalErrors;
    writeDatedLines("Конец теста Velkor VK4410T",
                    "Общее количество ошибок: " + std::to_string(summaryTotal_));
    around_.runState().TotalErrors = 0;
    around_.setButtons(true, false);
    around_.runState().BusyCode = 0;
    return Outcome::Done;
}

// The printer answers, may be tested, and the passes and the pause are numbers.
std::optional<Outcome> EnduranceRun::startChecks() {
    // No identification: the run ends as that request did (no answer, or the printer's error).
    if (const Outcome read = identifyPrinter(); read != Outcome::Done) {
        around_.runState().BusyCode = 0;
        return read;
    }
    const RetData& diagnostics = MainWindowResults().LastResult;
    SetPassThrough(SwitchesAskForPassThrough(diagnostics) ? 1 : 0);
    if (!PrinterReadyForTest(diagnostics.Flags)) {
        around_.showStateDialogAndEnd();
        return Outcome::PrinterNotReady;
    }
    if (!passesStartChecks()) {
        around_.runState().BusyCode = 0;
        return Outcome::Refused;
    }
    return std::nullopt;
}

// Asks the printer for its diagnostic information; says so when it cannot be had.
Outcome EnduranceRun::identifyPrinter() {
    const Outcome read = JudgedCall([] { return GetDiagnostics(0, PrinterResults, 0, 1); });
    if (read != Outcome::Done) around_.showWarning("Ошибка получения информации");
    return read;
}

// The run header and the summary: a title, the date and time, maybe a total, the stars.
void EnduranceRun::writeDatedLines(const char* title, const std::string& total) {
    around_.appendLog(title);
    around_.appendLog("Дата тестирования:");
    around_.appendLog(around_.nowText());
    if (!total.empty()) around_.appendLog(total);
    around_.appendLog(kStars30);
}

bool EnduranceRun::passesStartChecks() {
    const std::optional<int> passes = TypedInteger(around_.passesText());
    if (!passes || *passes < 1) {
        around_.showWarning("Неверное количество циклов теста");
        return false;
    }
    const std::optional<int> delay = TypedInteger(around_.pauseText());
    if (!delay || *delay < 0) {
        around_.showWarning("Неверная величина задержки \n   между командами");
        return false;
    }
    passes_ = *passes;
    delay_ = *delay;
    return true;
}

bool EnduranceRun::programReceiptHeader() {
    const auto header = EnduranceReceiptHeader();
    for (int line = 0; line < 8; ++line) {
        const std::string text = Utf8ToWindows1251(header[static_cast<std::size_t>(line)]);
        if (JudgedCall([&] { return SetHeaderFooter(0, PrinterResults, 0, line, text.c_str()); }) !=
            Outcome::Done)
            return false;
    }
    return true;
}

// The pass's heading in the log, a status request, and the PC's date and time for sub-test 1.
void EnduranceRun::beginPass(int pass) {
    for (const char* line : {" ", kStars35, kStars35}) around_.appendLog(line);
    around_.appendLog("Номер прохода теста - " + std::to_string(pass));
    around_.appendLog(kStars35);
    GetStatus(0, PrinterResults, 0, 0);
    const std::tm now = around_.now();
    passDate_ = TwoDigits(now.tm_mday) + "-" + TwoDigits(now.tm_mon + 1) + "-" +
                TwoDigits(now.tm_year % 100);
    passTime_ = TwoDigits(now.tm_hour) + ":" + TwoDigits(now.tm_min);
}

EnduranceRun::Flow EnduranceRun::runPass(int pass) {
    beginPass(pass);
    Flow flow = checkpoint();
    bool fiscalAsked = false;
    bool skipFiscal = false;
    for (const Subtest& subtest : Subtests()) {
        if (flow != Flow::Next) break;
        if (subtest.fiscal && !fiscalAsked) {
            // Asked once per pass, at its first fiscal sub-test. Without them the pass goes on
            // with a checkpoint.
            fiscalAsked = true;
            skipFiscal = around_.skipFiscal();
            if (skipFiscal) flow = checkpoint();
        }
        if (subtest.fiscal && skipFiscal) continue;
        around_.showProgress(pass, passes_, subtest.number);
        open(subtest);
        flow = (this->*subtest.run)();
    }
    return flow;
}

void EnduranceRun::open(const Subtest& subtest) {
    around_.appendLog(kStars30);
    around_.appendLog(subtest.title);
}

bool EnduranceRun::step(const std::function<int()>& call) {
    const Outcome outcome = JudgedCall(call);
    around_.scrollLog();
    return outcome == Outcome::Done;
}

void EnduranceRun::answerLine() {
    around_.appendLog(Windows1251ToUtf8(MainWindowResults().LastResult.Answer));
}

void EnduranceRun::failure(const char* line) {
    around_.appendLog(line);
    ++around_.runState().TotalErrors;
}

void EnduranceRun::pause() {
    around_.wait(delay_);
}

void EnduranceRun::spacer() {
    around_.appendLog(" ");
}

EnduranceRun::Flow EnduranceRun::finish() {
    around_.scrollLog();
    return checkpoint();
}

EnduranceRun::Flow EnduranceRun::checkpoint() {
    around_.letEventsThrough();
    if (!around_.runState().StopRequested) return Flow::Next;
    around_.appendLog("Тест остановлен");
    around_.runState().StopRequested = false;
    around_.runState().BusyCode = 0;
    return Flow::Stop;
}

EnduranceRun::Flow EnduranceRun::abort(const char* line) {
    failure(line);
    around_.appendLog("Конец теста");
    around_.runState().BusyCode = 0;
    return Flow::Abort;
}
