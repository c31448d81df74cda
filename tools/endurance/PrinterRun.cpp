#include "PrinterRun.h"

#include "EnduranceRun.h"
#include "Link.h"
#include "LinkOptions.h"
#include "MessageBox.h"
#include "PortLoss.h"
#include "PortOpenReason.h"
#include "PrinterRecord.h"
#include "Results.h"
#include "TestLog.h"

namespace {

int StatusFor(Outcome outcome, const EnduranceRun& run) {
    switch (outcome) {
        case Outcome::Done:
            return run.summaryTotal() == 0 ? kClean : kErrors;
        case Outcome::Refused:
        case Outcome::PrinterNotReady:
            return kNotStarted;
        case Outcome::PrinterError:
        case Outcome::NoAnswer:
            // A receipt header line refused before the first pass: nothing ran. Later, a
            // receipt failure aborted the run.
            return run.passesBegan() ? kStopped : kNotStarted;
        case Outcome::Stopped:
        case Outcome::AnotherRunning:
            break;
    }
    return kStopped;
}

// Whether there is a log worth writing: the passes began, or the port went while the receipt
// header was programmed and the stop was logged.
bool RunStarted(Outcome outcome, const EnduranceRun& run) {
    return run.passesBegan() || outcome == Outcome::Stopped;
}

// The seams of this thread bound to this run for as long as it lives.
class ThreadSeams {
  public:
    ThreadSeams(const HeadlessOutput& output, ResultState& results) {
        SetMessageBox(
            [tell = output.tell](std::string_view text, MessageKind) { tell(std::string(text)); });
        BindMainWindowResults(&results);
        if (PrinterRecord* record = output.record)
            WatchResults([record](const RetData& result) { record->exchangeEnded(result); });
    }
    ~ThreadSeams() {
        WatchResults(nullptr);
        SetPortLossHandler(nullptr);
        BindMainWindowResults(nullptr);
        SetMessageBox(nullptr);
    }
    ThreadSeams(const ThreadSeams&) = delete;
    ThreadSeams& operator=(const ThreadSeams&) = delete;
};

}  // namespace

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

PrinterRunEnd RunPrinter(const HeadlessSettings& settings, PrinterRunSetup setup) {
    PrinterRecord* record = setup.output.record;
    const auto tell = setup.output.tell;
    ResultState results;
    const ThreadSeams seams(setup.output, results);
    PrinterRunEnd end;
    // Written as the run goes; put in place only when the run started.
    TestLogFile log;
    std::string logError;
    const bool logOpen = !setup.logFile.empty() && log.open(setup.logFile, logError);
    if (logOpen) setup.output.logFile = &log;
    if (OpenPortByName(settings.line.port, settings.line.baud) < 0) {
        tell(PortCannotBeOpenedMessage());
        if (record) record->finish(kNotStarted, 0);
        return end;
    }
    if (setup.portOpened && !setup.portOpened()) {
        ClosePort();
        if (record) record->finish(kNotStarted, 0);
        return end;
    }
    std::unique_ptr<ThreadLinkSetup> link;
    if (setup.link) link = std::make_unique<ThreadLinkSetup>(*setup.link, setup.traceLabel);
    HeadlessHost host(settings, std::move(setup.output));
    SetPortLossHandler([&host] { host.portLost(); });
    EnduranceRun run(host);
    const Outcome outcome = run.run();
    ClosePort();
    end.status = PortLost() ? kStopped : StatusFor(outcome, run);
    // A run that never started leaves an existing log file as it was.
    if (RunStarted(outcome, run) && !setup.logFile.empty() && !(logOpen && log.keep(logError))) {
        tell("Не удалось сохранить журнал теста:\n" + logError);
        if (end.status == kClean) end.status = kErrors;
    }
    const int errors = outcome == Outcome::Done ? run.summaryTotal() : host.errorsSoFar();
    if (record) record->finish(end.status, errors);
    end.outputError = host.outputError();
    return end;
}
