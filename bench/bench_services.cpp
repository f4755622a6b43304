// Services on the frame: recording analytics events into analytics.db, and the ads manager's
// per-frame work with its advert SDK.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ads/HouseAdSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "services/AnalyticsEvents.h"
#include "services/Consent.h"
#include "services/LumenAdsManager.h"
#include "services/LumenAnalytics.h"

using namespace Racer;

namespace {

std::string TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "br-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// 10,000 race-finish events (eight pairs each) per iteration. "recorded" is what the calling
// frame pays: formatting, logging and the append to the buffer; "stored" adds writing them to
// analytics.db on the store's thread, waited for, amortised over the events.
void RecordEvents(benchmark::State& state, bool waitForDisk) {
    Platform::Log::SetConsole(false);
    const std::string dir = TempFolder();
    {
        Platform::World world;
        Platform::Analytics::OpenDefault(dir);
        Platform::GameObject::Create("Main")->AddComponent<LumenAnalytics>();
        const std::optional<std::string> name = "dusty_road_2";
        constexpr int kEvents = 10000;
        for (auto _ : state) {
            for (int i = 0; i < kEvents; ++i) AnalyticsEvents::LevelFinish(150 + i, name, 4, 0.87f, false, true);
            if (waitForDisk) Platform::Analytics::Current().store->FlushAndWait();
        }
        state.SetItemsProcessed(state.iterations() * kEvents);
        // Seconds per event, printed with its SI prefix ("2.1u" is 2.1 microseconds).
        state.counters["per_event"] =
            benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    std::filesystem::remove_all(dir);
}
void BM_AnalyticsEventsRecorded(benchmark::State& state) {
    RecordEvents(state, false);
}
void BM_AnalyticsEventsStored(benchmark::State& state) {
    RecordEvents(state, true);
}
BENCHMARK(BM_AnalyticsEventsRecorded)->Unit(benchmark::kMillisecond);
// Wall time: the writing happens on the store's thread, which the calling thread's CPU time misses.
BENCHMARK(BM_AnalyticsEventsStored)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the ads manager (countdown, revenue posts, rewards-panel look-up) and of the
// house SDK's runner, with an advert loaded and the periodic countdown running.
void BM_AdsManagerFrame(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Platform::World world;
    Platform::Ads::HouseAdSettings s;
    s.initDelay = 0;
    s.loadDelay = 0;
    auto& sdk = static_cast<Platform::Ads::HouseAdSdk&>(
        Platform::Ads::InstallSdk(std::make_unique<Platform::Ads::HouseAdSdk>(s)));
    for (int i = 0; i < 200; ++i) Platform::GameObject::Create("Prop " + std::to_string(i));  // a scene's worth
    auto* root = Platform::GameObject::Create("Main");
    root->AddComponent<LumenAnalytics>();
    root->AddComponent<Consent>();
    auto* manager = root->AddComponent<LumenAdsManager>();
    manager->interstitialPeriod = 1e9f;  // the countdown runs, never due
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 30);
    if (!LumenAdsManager::IsRewardedAdReady()) state.SkipWithError("no advert loaded");
    for (auto _ : state) {
        manager->Update();
        sdk.Advance(1.0f / 30);
        sdk.UpdatePanel();
    }
}
BENCHMARK(BM_AdsManagerFrame);

}  // namespace
