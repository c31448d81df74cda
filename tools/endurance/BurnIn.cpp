/*
 * Runs the endurance test on every port at once, one thread per port. Each thread writes its
 * progress into its own PrinterRecord, kept behind a unique_ptr so the pointer handed to the run
 * stays valid. The main thread redraws the progress board every 100 ms until a shared counter
 * shows that every run has ended. It then joins the threads and prints the summary built from
 * snapshots of the records.
 */
#include "BurnIn.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "LogFileName.h"
#include "PrinterRun.h"
#include "Summary.h"

namespace {

constexpr auto kRefreshInterval = std::chrono::milliseconds(100);

// Counts the printers whose runs have ended, and wakes the board when one does.
class Finished {
  public:
    void one() {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        // Notified while the count is locked, so the waiter either sees the new count or is woken
        // by it.
        changed_.notify_all();
    }
    // Waits at most `interval`; true when `all` runs have ended.
    bool waitFor(std::size_t all, std::chrono::milliseconds interval) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Whether it timed out or was woken, the count decides the result. On false the caller
        // redraws and waits again.
        changed_.wait_for(lock, interval);
        return count_ >= all;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t count_ = 0;
};

}  // namespace

BurnInEnd RunBurnIn(const BurnInSetup& setup, LinkSetup& link) {
    std::vector<std::unique_ptr<PrinterRecord>> records;
    for (const std::string& port : setup.ports)
        records.push_back(std::make_unique<PrinterRecord>(port));
    ProgressBoard board(records, setup.progress);
    const bool several = setup.ports.size() > 1;
    Finished finished;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < setup.ports.size(); ++i) {
        HeadlessSettings settings = setup.settings;
        settings.line.port = setup.ports[i];
        PrinterRunSetup run;
        run.link = &link;
        // With several printers each trace line begins with its port, as in "COM3  ". A lone
        // printer's trace has no label.
        if (several) run.traceLabel = setup.ports[i] + "  ";
        // Standard output belongs to the board, so log lines are not echoed there.
        run.output.echoLog = false;
        run.output.record = records[i].get();
        run.output.tell = [&board, port = setup.ports[i]](const std::string& text) {
            board.tell(port, text);
        };
        if (!setup.logFolder.empty())
            run.logFile = setup.logFolder + "/" + LogFileName(setup.ports[i]);
        // `finished` and `board` are locals captured by reference. They stay valid because every
        // thread is joined before this function returns.
        threads.emplace_back([settings = std::move(settings), run = std::move(run), &finished] {
            RunPrinter(settings, run);
            finished.one();
        });
    }
    while (!finished.waitFor(threads.size(), kRefreshInterval)) board.refresh();
    // Every run has already counted itself finished; join still waits for each thread to exit.
    for (std::thread& thread : threads) thread.join();
    board.refresh();

    BurnInEnd end;
    for (const auto& record : records) end.printers.push_back(record->snapshot());
    if (setup.json) {
        board.erase();
        board.print(SummaryJson(end.printers));
    } else {
        board.print("\n" + SummaryTable(end.printers));
    }
    end.outputError = board.outputError();
    return end;
}
