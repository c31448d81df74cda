// Exchanges per second from the link to the virtual printer (fast mode) over a pseudo-terminal,
// against the floor the link's own rules set: an exchange ends after one empty read of 100 ms
// that follows its answer, so at best 10 exchanges a second. "of_floor" should stay above 0.95;
// anything below is time the link or the emulator adds.

#include <benchmark/benchmark.h>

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

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
