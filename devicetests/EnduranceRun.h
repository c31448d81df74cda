#pragma once

// The endurance test: start checks, the receipt header, passes of eighteen sub-tests with their
// pauses and checkpoints, and the log. It runs on the caller's thread; every exchange goes
// through the main window's result routines (their messages through the message seam).

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "EnduranceHost.h"
#include "Outcome.h"

struct ReceiptSubtest;

constexpr int kEnduranceSubtests = 18;
// The title line of sub-test `number` (1 to 18) as the log shows it; "" for any other number.
const char* EnduranceSubtestTitle(int number);

class EnduranceRun {
  public:
    explicit EnduranceRun(EnduranceHost& host);

    // How the run ended:
    // - Done: every pass ran; the summary is in the log;
    // - NoAnswer or PrinterError with passesBegan() false: the printer's identification could
    //   not be had (message shown);
    // - Refused: the passes or the pause are no numbers (message shown);
    // - PrinterNotReady: the printer may not be tested: dialog shown, application ended;
    // - PrinterError: a receipt failure ended the run, or, with passesBegan() false, a receipt
    //   header line was refused and the application ended;
    // - Stopped: a stop request at a checkpoint;
    // - AnotherRunning: another long test runs: refused with a message, nothing sent.
    Outcome run();
    // The error total the summary printed (the run sets TotalErrors back to 0 after it).
    int summaryTotal() const { return summaryTotal_; }
    // Whether the run got past its start checks and the receipt header to its passes.
    bool passesBegan() const { return passesBegan_; }

  private:
    enum class Flow { Next, Stop, Abort };

    // One sub-test of a pass: its number, the title line that opens it in the log, what it runs
    // after the title, and whether it is one of the fiscal sub-tests a pass may skip.
    struct Subtest {
        int number;
        const char* title;
        Flow (EnduranceRun::*run)();
        bool fiscal;
    };
    // Every sub-test, in pass order, numbered 1 to 18.
    static const std::array<Subtest, kEnduranceSubtests>& Subtests();
    friend const char* EnduranceSubtestTitle(int number);
    // A sub-test of one command: its answer (when shown) and success line, or its failure line,
    // then the pause and maybe a spacer.
    struct OneCommand {
        bool showsAnswer;
        const char* success;
        const char* failure;
        bool spacer;
    };

    std::optional<Outcome> startChecks();
    Outcome identifyPrinter();
    bool passesStartChecks();
    bool programReceiptHeader();
    void writeDatedLines(const char* title, const std::string& total);
    void beginPass(int pass);
    Flow runPass(int pass);

    // The sub-tests, in pass order.
    Flow setClock();
    Flow printDiagnostics();
    Flow readDiagnostics();
    Flow readClock();
    Flow readTaxNumber();
    Flow xReport();
    Flow nonFiscalReceipt();
    Flow displayLowerRow();
    Flow displayUpperRow();
    Flow zReport();
    Flow cashIn();
    Flow cashOut();
    Flow programArticle();
    Flow fiscalReceipt();
    Flow refundReceipt();
    Flow soldArticlesReport();
    Flow closingZReport();
    Flow zReportThen(bool spacer);
    Flow clockRuns();
    Flow oneCommand(const OneCommand& texts, const std::function<int()>& call);
    Flow receipt(const ReceiptSubtest& receipt);

    // The frame around each sub-test.
    void open(const Subtest& subtest);
    // Makes one command call (returning the command's int) and judges it: true when it went well.
    bool step(const std::function<int()>& call);
    void answerLine();
    void failure(const char* line);
    void pause();
    void spacer();
    Flow finish();
    Flow checkpoint();
    Flow abort(const char* line);

    EnduranceHost& around_;
    int passes_ = 0;
    int pass_ = 0;
    int delay_ = 0;
    std::string passDate_;
    std::string passTime_;
    int summaryTotal_ = 0;
    bool passesBegan_ = false;
};
