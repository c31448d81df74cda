// Wall time of one repetition of the display alphabet test (clear, 120 lower windows, 120 upper
// windows, clear) against the virtual printer in fast mode, with the rows passed through as
// plain row commands. The link's rules set its floor: an exchange ends after one empty read of
// 100 ms that follows its answer. "of_floor" should stay at or below 1.05; anything above is time
// the test, the link or the emulator adds.

#include <benchmark/benchmark.h>

#include <chrono>

#include "ControlChannel.h"
#include "CustomerDisplayTest.h"
#include "Link.h"
#include "MessageBox.h"
#include "PtyPrinter.h"

namespace {

constexpr double kExchanges = 1 + 120 + 120 + 1;
constexpr double kFloorSeconds = kExchanges * 0.100;

// The test with nothing around it: no window, no pauses, no stop.
class QuietDisplayHost : public CustomerDisplayHost {
  public:
    std::string repetitionsText() override { return "1"; }
    std::string characterText() override { return "Ш"; }
    std::string upperRowText() override { return {}; }
    std::string lowerRowText() override { return {}; }
    void showRunning(bool) override {}
    void show(const std::string& text, MessageKind) override { lastMessage = text; }
    void letEventsThrough() override {}
    void pumpEvents() override {}
    void wait(int) override {}
    RunState& runState() override { return state_; }

    std::string lastMessage;

  private:
    RunState state_;
};

void DisplayAlphabetRepetition(benchmark::State& state) {
    SetMessageBox([](std::string_view, MessageKind) {});
    emulator::PtyPrinter printer({true, false});
    if (!printer.start() || OpenPortByPath(printer.path(), 115200) < 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    emulator::RunControlCommand(printer, "codepage 1251");
    SetPassThrough(1);
    QuietDisplayHost surroundings;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) CustomerDisplayTest(surroundings).alphabet();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    ClosePort();
    SetMessageBox(nullptr);
    if (surroundings.lastMessage != "Тест индикаторов клиента - успешно")
        state.SkipWithError(surroundings.lastMessage.c_str());
    const auto repetitions = static_cast<double>(state.iterations());
    state.counters["floor_s"] = kFloorSeconds;
    state.counters["of_floor"] = took.count() / (repetitions * kFloorSeconds);
}
BENCHMARK(DisplayAlphabetRepetition)->UseRealTime()->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
