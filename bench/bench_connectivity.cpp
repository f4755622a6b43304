// Frame cost of the connectivity check: the checker polls its ping once a frame and sends a new
// one about once a second of game time (through the machine's ICMP echo to 127.0.0.1, or with
// no socket at all where the system allows none). Goal: at most 20 us a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/net/Ping.h"
#include "platform/net/PingSocket.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "services/ConnectionIndicator.h"
#include "services/Connectivity.h"

using namespace Racer;

namespace {

constexpr float kFrame = 1.0f / 30;

Connectivity* AddChecker() {
    auto* go = Platform::GameObject::Create("Connectivity");
    auto* c = go->AddComponent<Connectivity>();
    go->AddComponent<Platform::UI::Image>();
    go->AddComponent<ConnectionIndicator>();
    return c;
}

void Label(benchmark::State& state, Platform::World& world) {
    const bool icmp = world.Get<Platform::Net::PingSocket>().mode() != Platform::Net::PingSocket::Mode::Unavailable;
    state.SetLabel(icmp ? "ICMP echo" : "no ICMP on this machine");
}

// The baseline: an empty world's frame.
void BM_EmptyFrame(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::World world;
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Every frame with the checker and its dot, over many seconds of game time: polls, replies,
// and a new ping about every 30 frames.
void BM_FrameWithConnectivity(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::World world;
    AddChecker();
    Label(state, world);
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.counters["connected"] = Connectivity::status() == Connectivity::Status::Connected;
}
BENCHMARK(BM_FrameWithConnectivity)->Unit(benchmark::kMicrosecond);

// The same with real time passing between frames, as in the game, so replies come back and the
// checker stays connected (the sleep is outside the measured time).
void BM_FrameWithConnectivityReplying(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::World world;
    AddChecker();
    Label(state, world);
    world.Step(kFrame);
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        state.ResumeTiming();
        world.Step(kFrame);
    }
    state.counters["connected"] = Connectivity::status() == Connectivity::Status::Connected;
}
BENCHMARK(BM_FrameWithConnectivityReplying)->Unit(benchmark::kMicrosecond);

// The costliest frame: abandoning the ping in flight and sending the next.
void BM_SendPing(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::World world;
    Connectivity* c = AddChecker();
    Label(state, world);
    for (auto _ : state) c->Ping();
}
BENCHMARK(BM_SendPing)->Unit(benchmark::kMicrosecond);

}  // namespace
