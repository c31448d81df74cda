// Exchanges per second from the link to the virtual printer (fast mode) over a pseudo-terminal,
// against the floor the link's own rules set: an exchange ends after one empty read of 100 ms
// that follows its answer, so at best 10 exchanges a second. "of_floor" should stay above 0.95;
// anything below is time the link or the emulator adds.

#include <benchmark/benchmark.h>

#include <chrono>

#include "Link.h"
#include "PtyPrinter.h"

namespace {

// Results are delivered to a callback, not queued as window messages run after run.
void Discard(RetData&) {}

constexpr double kFloorPerSecond = 1000.0 / 100.0;

void ExchangesPerSecond(benchmark::State& state) {
    emulator::PtyPrinter printer({true, false});
    if (!printer.start() || OpenPortByPath(printer.path(), 115200) < 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    for (auto _ : state) ExecuteCommandWithCallback(Discard, 0, 90, "1");
    ClosePort();
    const auto exchanges = static_cast<double>(state.iterations());
    state.counters["exchanges_per_s"] = benchmark::Counter(exchanges, benchmark::Counter::kIsRate);
    state.counters["floor_per_s"] = kFloorPerSecond;
    state.counters["of_floor"] =
        benchmark::Counter(exchanges / kFloorPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(ExchangesPerSecond)->UseRealTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// One short exchange (74 "X": 11 bytes out, 17 back) at a line speed, with the quick turnaround
// off or on, as a ratio to its wire time at 10 bits a byte. A pseudo-terminal passes bytes at
// once, so the ratio shows what the link's own waiting adds. Quick at 19200 baud must stay
// within "limit": 1.5 times the wire time plus the 5 ms drain.
void ShortExchange(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    const bool quick = state.range(1) != 0;
    emulator::PtyPrinter printer({true, false});
    if (!printer.start() || OpenPortByPath(printer.path(), baud) < 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    SetQuickTurnaround(quick);
    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        ExecuteCommandWithCallback(Discard, 0, 74, "X");
        total += Clock::now() - start;
    }
    SetQuickTurnaround(false);
    ClosePort();
    constexpr double kBytes = 11 + 17;
    const double wireMs = kBytes * 10.0 * 1000.0 / baud;
    const double exchangeMs = std::chrono::duration<double, std::milli>(total).count() /
                              static_cast<double>(state.iterations());
    state.counters["wire_ms"] = wireMs;
    state.counters["exchange_ms"] = exchangeMs;
    state.counters["of_wire"] = exchangeMs / wireMs;
    if (quick) state.counters["limit"] = (1.5 * wireMs + 5.0) / wireMs;
}
BENCHMARK(ShortExchange)
    ->ArgNames({"baud", "quick"})
    ->Args({115200, 0})
    ->Args({115200, 1})
    ->Args({19200, 0})
    ->Args({19200, 1})
    ->UseRealTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
