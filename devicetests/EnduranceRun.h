#pragma once

// The endurance test: start checks, the receipt header, passes of eighteen sub-tests with their
// pauses and checkpoints, and the log. It runs on the caller's thread; every exchange goes
// through the main window's result routines (their messages through the message seam).

#include <functional>
#include <optional>
#include <string>

#include "EnduranceSurroundings.h"
#include "Outcome.h"

struct ReceiptSubtest;

constexpr int kEnduranceSubtests = 18;
// The title line of sub-test `number` (1 to 18) as the log shows it; "" for any other number.
const char* EnduranceSubtestTitle(int number);

class EnduranceRun {
  public:
    explicit EnduranceRun(EnduranceSurroundings& surroundings);

    // How the run ended:
    // - Done: every pass ran; the summary is in the log;
    // - Refused: a start check failed (message shown);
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

    std::optional<Outcome> startChecks();
    bool readDiagnostics();
    bool passesStartChecks();
    bool programReceiptHeader();
    void writeDatedLines(const char* title, const std::string& total);
    Flow runPass(int pass);

    // The sub-tests, in pass order.
    Flow simpleSubtest(int number);
    Flow nonFiscalReceipt();
    Flow displayLowerRow();
    Flow displayUpperRow();
    Flow fiscalReceipt();
    Flow refundReceipt();
    Flow receipt(const ReceiptSubtest& receipt);
    Flow clockRuns();

    // The frame around each sub-test.
    void open(int subtest);
    // Makes one command call (returning the command's int) and judges it: true when it went well.
    bool step(const std::function<int()>& call);
    void answerLine();
    void failure(const char* line);
    void pause();
    void spacer();
    Flow finish();
    Flow checkpoint();
    Flow abort(const char* line);

    EnduranceSurroundings& around_;
    int passes_ = 0;
    int pass_ = 0;
    int delay_ = 0;
    std::string passDate_;
    std::string passTime_;
    int summaryTotal_ = 0;
    bool passesBegan_ = false;
};
