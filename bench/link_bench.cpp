// Cost of the link's own work per exchange: building a request frame and receiving an answer.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>

#include "ExchangeTrace.h"
#include "Link.h"
#include "LinkState.h"
#include "MemoryPort.h"
#include "PrinterFrame.h"
#include "Receiver.h"
#include "RequestFrame.h"

namespace {

// Results are delivered to a callback, not queued as window messages run after run.
void Discard(RetData&) {}

void BuildFrame(benchmark::State& state) {
    const std::string data(static_cast<std::size_t>(state.range(0)), 'A');
    std::uint8_t frame[kMaxRequestData + kRequestEnvelope];
    std::uint8_t sequence = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            BuildRequestFrame(++sequence, 42, reinterpret_cast<const std::uint8_t*>(data.data()),
                              data.size(), frame));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(data.size() + kRequestEnvelope));
}
BENCHMARK(BuildFrame)->Arg(0)->Arg(20)->Arg(189);

void FeedReceiver(benchmark::State& state) {
    const auto frame =
        emulator::BuildAnswer(0x21, 90, std::string(static_cast<std::size_t>(state.range(0)), 'B'),
                              {0, 0, 0, 0, 0, 0x3A});
    Link() = LinkState{};
    for (auto _ : state) {
        Link().linkIdle = 0;  // waiting, as during an exchange; the frame's 0x03 ends the wait
        for (std::uint8_t byte : frame) ProcessByte(byte);
        benchmark::DoNotOptimize(Link().receiver.runningSum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(frame.size()));
}
BENCHMARK(FeedReceiver)->Arg(0)->Arg(60)->Arg(212);

// A whole exchange on the in-memory line: translate, frame, receive, finish, deliver.
void WholeExchange(benchmark::State& state) {
    Link() = LinkState{};
    auto line = std::make_shared<MemoryLine>();
    AttachPort(std::make_unique<MemoryPort>(line));
    SetPassThrough(0);
    const auto answer =
        emulator::BuildAnswer(0x21, 90, "VK4410T 3.30 01,1010,x,y,z", {0, 0, 0, 0, 0, 0x3A});
    for (auto _ : state) {
        line->reply(answer);
        line->written.clear();
        ExecuteCommandWithCallback(Discard, 0, 90, "1");
    }
}
BENCHMARK(WholeExchange);

// CPU time of this thread: other programs on a busy machine do not count against the link.
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// What an attached trace adds to one exchange on the in-memory line, against the same exchange
// with nothing attached: the observer calls and the making of every line (SYN run, answer, end).
// "added_us" must stay at or below "limit_us".
void TraceCostPerExchange(benchmark::State& state) {
    Link() = LinkState{};
    auto line = std::make_shared<MemoryLine>();
    AttachPort(std::make_unique<MemoryPort>(line));
    SetPassThrough(0);
    auto answer =
        emulator::BuildAnswer(0x21, 90, "VK4410T 3.30 01,1010,x,y,z", {0, 0, 0, 0, 0, 0x3A});
    answer.insert(answer.begin(), {0x16, 0x16, 0x16});
    std::size_t characters = 0;
    ExchangeTrace trace([&characters](const std::string& text) { characters += text.size(); },
                        true);
    const auto timeExchanges = [&](ExchangeObserver* observer, int count) {
        SetExchangeObserver(observer);
        const double start = ThreadMicroseconds();
        for (int i = 0; i < count; ++i) {
            line->reply(answer);
            line->written.clear();
            ExecuteCommandWithCallback(Discard, 0, 90, "1");
        }
        SetExchangeObserver(nullptr);
        return (ThreadMicroseconds() - start) / count;
    };
    double bare = 0, traced = 0;
    for (auto _ : state) {
        bare = timeExchanges(nullptr, 2000);
        traced = timeExchanges(&trace, 2000);
    }
    benchmark::DoNotOptimize(characters);
    state.counters["bare_us"] = bare;
    state.counters["traced_us"] = traced;
    state.counters["added_us"] = traced - bare;
    state.counters["limit_us"] = 5.0;
}
BENCHMARK(TraceCostPerExchange)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
