// Cost of the link's own work per exchange: building a request frame and receiving an answer.

#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace

BENCHMARK_MAIN();
