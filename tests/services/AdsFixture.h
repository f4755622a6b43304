#pragma once
// A world with the services of the persistent root: analytics (in memory), consent and the ads
// manager over the SDK the test installs first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "services/LumenAdsManager.h"
#include "services/LumenAnalytics.h"
#include "tutorial/Tutorial.h"

namespace AdsTesting {

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::PlayerPrefs::Use(nullptr);
        PassTheFirstRace(world);
    }
    // A tutorial past the first race in `w` (interstitials wait for it). The step belongs to the
    // world, so a test's world leaves nothing behind for the next one.
    static void PassTheFirstRace(Platform::World& w) {
        auto* tutorial = w.CreateObject("Tutorial");
        w.DontDestroyOnLoad(*tutorial);
        tutorial->AddComponent<Racer::Tutorial>()->SetStep(Racer::Tutorial::Lesson::AwaitRewards);
    }

    // The persistent root with analytics and the manager; `enabled` false makes it disabled from
    // its creation, as scene data would.
    Racer::LumenAdsManager* MakeManager(bool enabled = true) {
        auto* root = Platform::GameObject::Create("Main");
        root->SetActive(false);
        root->AddComponent<Racer::LumenAnalytics>();
        auto* m = root->AddComponent<Racer::LumenAdsManager>();
        m->lifetime = Racer::Utility::Lifetime::Keep;
        m->rewardUnitId = "rewarded-unit";
        m->interstitialUnitId = "interstitial-unit";
        m->SetEnabled(enabled);
        root->SetActive(true);
        return m;
    }
    void StepFor(float seconds, float dt = 0.25f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.Step(dt);
    }
    // App-client events as "name result" (or just the name when there is no result).
    std::vector<std::string> AppEvents(bool withPlacement = false) {
        std::vector<std::string> out;
        for (const auto& e : Platform::Analytics::Current().store->Read()) {
            if (e.client != "app" || e.name == "initialize") continue;
            std::string s = e.name;
            for (const auto& p : Platform::Analytics::FromJson(e.parameters)) {
                if (p.key == "result") s += " " + Platform::Analytics::ToText(p.value);
                if (withPlacement && p.key == "placement") s += " @" + Platform::Analytics::ToText(p.value);
            }
            out.push_back(s);
        }
        return out;
    }
    std::vector<Platform::Analytics::StoredEvent> Rows(const std::string& client, const std::string& name) {
        std::vector<Platform::Analytics::StoredEvent> out;
        for (auto& e : Platform::Analytics::Current().store->Read())
            if (e.client == client && e.name == name) out.push_back(e);
        return out;
    }

    Platform::World world;
};

}  // namespace AdsTesting
