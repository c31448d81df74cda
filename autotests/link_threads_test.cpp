// Several printers at once, one thread each: every thread has a link, result routines and
// message box of its own, and one printer's faults never reach another's thread.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Link.h"
#include "LinkState.h"
#include "MessageBox.h"
#include "PtyPrinter.h"
#include "RequestFrame.h"
#include "Results.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPrinters = 3;
constexpr int kExchanges = 40;

// What one printer's thread saw.
struct ThreadSeen {
    int opened = -1;
    int errors = 0;
    std::vector<std::string> messages;
    std::uint32_t lastFlags = 0;
    Clock::duration took{};
};

// Opens `printer` on the calling thread's link with its own result state and message box, runs
// `exchanges` status requests and closes.
ThreadSeen RunPrinter(const std::string& path, int exchanges) {
    ThreadSeen seen;
    Link() = LinkState{};
    ResultState results;
    BindMainWindowResults(&results);
    SetMessageBox(
        [&seen](std::string_view text, MessageKind) { seen.messages.emplace_back(text); });
    seen.opened = OpenPortByPath(path, 19200);
    const auto start = Clock::now();
    for (int i = 0; i < exchanges && seen.opened >= 0; ++i) {
        results.ErrorCount = 0;
        ExecuteCommandWithCallback(PrinterResults, 0, 74, "X");
        seen.errors += results.ErrorCount;
    }
    seen.took = Clock::now() - start;
    seen.lastFlags = results.LastResult.Flags;
    ClosePort();
    BindMainWindowResults(nullptr);
    SetMessageBox(nullptr);
    return seen;
}

class LinkThreadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < kPrinters; ++i) {
            printers.push_back(
                std::make_unique<emulator::PtyPrinter>(emulator::PtyPrinter::Options{true, true}));
            ASSERT_TRUE(printers.back()->start()) << printers.back()->error();
        }
    }

    // Runs every printer on a thread of its own at once.
    std::vector<ThreadSeen> RunAll(int exchanges) {
        std::vector<ThreadSeen> seen(printers.size());
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < printers.size(); ++i)
            threads.emplace_back([&, i] { seen[i] = RunPrinter(printers[i]->path(), exchanges); });
        for (std::thread& thread : threads) thread.join();
        return seen;
    }

    std::vector<std::unique_ptr<emulator::PtyPrinter>> printers;
};

TEST_F(LinkThreadsTest, EachThreadCountsItsOwnSequenceAndErrors) {
    printers[1]->withFaults([](emulator::LineFaults& faults) { faults.nakCommand = 74; });
    const std::vector<ThreadSeen> seen = RunAll(kExchanges);
    for (int i = 0; i < kPrinters; ++i) {
        SCOPED_TRACE("printer " + std::to_string(i));
        ASSERT_GE(seen[i].opened, 0);
        const std::vector<emulator::JournalEntry> journal = printers[i]->journal();
        ASSERT_EQ(journal.size(), static_cast<std::size_t>(kExchanges))
            << "every request of this thread, and no other thread's";
        for (std::size_t k = 0; k < journal.size(); ++k)
            EXPECT_EQ(journal[k].sequence, SequenceByte(static_cast<std::uint8_t>(k + 1)))
                << "request " << k;
    }
    EXPECT_EQ(seen[0].errors, 0);
    EXPECT_EQ(seen[2].errors, 0);
    EXPECT_TRUE(seen[0].messages.empty());
    EXPECT_EQ(seen[1].errors, kExchanges);
    EXPECT_EQ(seen[1].lastFlags, static_cast<std::uint32_t>(rfNak));
    ASSERT_EQ(seen[1].messages.size(), static_cast<std::size_t>(kExchanges));
    EXPECT_EQ(seen[1].messages.front(), "Ошибка приема команды");
}

// A stop from a signal reaches every printer's wait, whichever thread it lands on.
TEST_F(LinkThreadsTest, AbandoningEndsTheWaitOfEveryThread) {
    for (auto& printer : printers)
        printer->withFaults([](emulator::LineFaults& faults) { faults.synForever = true; });
    std::thread person([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        AbandonExchange();
    });
    std::thread release([this] {  // the way out should the abandon not reach a thread
        std::this_thread::sleep_for(std::chrono::seconds(4));
        for (auto& printer : printers)
            printer->withFaults([](emulator::LineFaults& faults) { faults.synForever = false; });
    });
    const std::vector<ThreadSeen> seen = RunAll(1);
    person.join();
    release.join();
    for (const ThreadSeen& thread : seen) {
        EXPECT_EQ(thread.lastFlags, static_cast<std::uint32_t>(rfTimeout));
        EXPECT_LT(thread.took, std::chrono::milliseconds(2000));
    }
    for (auto& printer : printers)
        printer->withFaults([](emulator::LineFaults& faults) { faults.synForever = false; });
    const std::vector<ThreadSeen> again = RunAll(1);
    for (const ThreadSeen& thread : again)
        EXPECT_EQ(thread.errors, 0) << "the next exchange is not abandoned";
}

}  // namespace
