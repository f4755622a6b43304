/*
 * Puts together a race that a test can drive by hand, one frame at a time, with no real advert or
 * car movement behind it. SetUp resets the state that outlives a single test and registers the
 * scenes; a test then calls MakeManager, MakeAdvertReady if it needs adverts, BuildRace, and Race
 * to skip the countdown. From there Place and StepFor push frames through the world, and
 * RecordSubtitles watches the end panel until the scene changes. The helpers share raw pointers
 * that each BuildRace overwrites.
 */
#pragma once
// A race scene without physics: a generated track, two inert race cars whose track samples the
// test moves, the header, the countdown with its lights, the end panel with its wheel and
// buttons, and the ads manager over a scripted advert SDK (disabled: every advert is granted).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../services/ScriptedAdSdk.h"
#include "../simulation/TrackFixture.h"
#include "platform/ads/AdSdk.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"
#include "race/management/EndPanel.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSystem.h"
#include "services/LumenAdsManager.h"
#include "services/LumenAnalytics.h"
#include "tutorial/Tutorial.h"
#include "utility/scheduling/Singleton.h"
#include "world/SceneNames.h"

class RaceFlowFixture : public TrackFixture {
protected:
    // A derived fixture that overrides this must call it before using the world, the SDK or the
    // track.
    void SetUp() override {
        TrackFixture::SetUp();
        Platform::PlayerPrefs::Use(nullptr);
        auto* tutorial = world.CreateObject("Tutorial");
        world.DontDestroyOnLoad(*tutorial);
        tutorial->AddComponent<Racer::Tutorial>()->SetStep(Racer::Tutorial::Lesson::Race);
        // Both scenes have empty builders, so a load changes the active scene name but creates no
        // race; a test that retries calls BuildRace again itself.
        world.AddScene(Racer::SceneNames::Merge, [] {});
        world.AddScene(Racer::SceneNames::Race, [] {});
        // Ownership moves into InstallSdk; the fixture keeps only a borrowed pointer, with the
        // scripted type, to fire callbacks through.
        sdk = static_cast<AdsTesting::ScriptedAdSdk*>(
            &Platform::Ads::InstallSdk(std::make_unique<AdsTesting::ScriptedAdSdk>()));
        Generate(8, 0, 0, 3);
        world.DontDestroyOnLoad(spline->gameObject());  // the scene loads the test makes keep the track
        RaceData& data = RaceData::Current();
        // The whole record is replaced first because it is static: a status, reward or speed
        // factor from an earlier test would otherwise carry over.
        data = RaceData{};
        data.level = 3;
        data.stageName = "Green Hills";
        data.stageNumber = 2;
        data.income = 1;
        data.speedFactor = 1;
    }

    // The persistent root with analytics and the manager; disabled, it grants every advert.
    LumenAdsManager* MakeManager(bool enabled) {
        auto* root = world.CreateObject("Main");
        // Kept inactive until the unit id, lifetime and enabled flag are set, so activation finds
        // the manager configured.
        root->SetActive(false);
        root->AddComponent<LumenAnalytics>();
        auto* m = root->AddComponent<LumenAdsManager>();
        m->lifetime = Utility::Lifetime::Keep;
        m->rewardUnitId = "rewarded-unit";
        m->SetEnabled(enabled);
        root->SetActive(true);
        world.DontDestroyOnLoad(*root);
        return m;
    }
    // With an enabled manager: the SDK starts and a rewarded advert is loaded.
    void MakeAdvertReady() {
        // Needs MakeManager(true) first, and the unit id must match the one given there.
        sdk->Initialized();
        world.Step(0.02f);
        sdk->Loaded(Platform::Ads::Format::Rewarded, "rewarded-unit");
    }

    template <class T>
    T* Ui(const std::string& name, Platform::Transform* parent) {
        Platform::GameObject* go = Platform::GameObject::Create(name, parent);
        go->AddComponent<Platform::UI::RectTransform>();
        return go->AddComponent<T>();
    }
    RaceCar* Car(const char* name, Platform::Transform* parent) {
        auto* go = Platform::GameObject::Create(name, parent);
        auto* car = go->AddComponent<RaceCar>();
        // With the component off, the distances written by Place stay as the test set them.
        car->SetEnabled(false);
        return car;
    }

    // Can be called again for another race. RaceSystem sits on the root, so destroying its object
    // removes the cars, header and panel too.
    void BuildRace() {
        Platform::GameObject* root = world.CreateObject("Race");
        root->SetActive(false);
        Platform::Transform* r = &root->transform();
        me = Car("Me", r);
        opponent = Car("Opponent", r);
        header = Ui<RaceHeader>("Header", r);
        header->me = me;
        header->opponent = opponent;
        header->rank = Ui<Platform::UI::Text>("Rank", &header->transform());
        begin = Ui<RaceBegin>("Begin", r);
        lights = Ui<Lights>("Lights", &begin->transform());
        lights->redLight = Ui<Platform::UI::Image>("Red", &lights->transform());
        lights->yellowLight = Ui<Platform::UI::Image>("Yellow", &lights->transform());
        lights->greenLight = Ui<Platform::UI::Image>("Green", &lights->transform());
        lights->rays = Ui<Platform::UI::Image>("Rays", &lights->transform());
        lights->label = Ui<Platform::UI::Text>("Label", &lights->transform());
        begin->lights = lights;
        panel = Ui<EndPanel>("End", r);
        panel->title = Ui<Platform::UI::Text>("Title", &panel->transform());
        panel->subtitle = Ui<Platform::UI::Text>("Subtitle", &panel->transform());
        panel->rewardButton = Ui<TapButton>("Claim", &panel->transform());
        panel->retryButton = Ui<TapButton>("Retry", &panel->transform());
        panel->button = Ui<TapButton>("Continue", &panel->transform());
        wheel = Ui<LuckyWheel>("Wheel", &panel->transform());
        // Starts disabled, so a test that finds it enabled after a win knows the race switched it
        // on.
        wheel->SetEnabled(false);
        panel->luckyWheel = wheel;
        bottom = Platform::GameObject::Create("Bottom", r);
        system = root->AddComponent<RaceSystem>();
        system->finishLine = [] { return Platform::GameObject::Create("Finish"); };
        system->me = me;
        system->opponents = {opponent};
        system->track = spline;
        system->begin = begin;
        system->header = header;
        system->result = panel;
        system->luckyWheel = wheel;
        system->bottom = bottom;
        begin->OnCountdownFinished.AddListener([this] { system->StartRace(); });
        root->SetActive(true);
        // Hidden only after the root is activated, so the panel has been active once before the
        // race shows it.
        panel->gameObject().SetActive(false);
    }

    // Both cars' distances along the track, then one frame.
    void Place(float mine, float theirs, float dt = 0.02f) {
        // Both distances are set before the step, so two cars can cross the finish in the same
        // frame.
        me->sample.distance = mine;
        opponent->sample.distance = theirs;
        world.Step(dt);
    }
    float RacingLength() const { return spline->Length() - RaceHeader::finishBeforeEnd; }
    void StepFor(float seconds, float dt = 0.02f) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient of 14.99 still gives 15
        // steps; less than half a frame gives none.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) world.Step(dt);
    }
    // Countdown skipped: the race runs.
    void Race() {
        world.Step(0.02f);
        system->StartRace();
    }
    // The end panel's subtitle, each new text once, stepped until the scene changes or `limit`
    // seconds pass (`each(t)` after every frame); returns the time taken.
    float RecordSubtitles(std::vector<std::string>& shown, float limit,
                          const std::function<void(float)>& each = nullptr) {
        const std::string scene = world.activeSceneName();
        float t = 0;
        for (; world.activeSceneName() == scene && t < limit; t += 0.02f) {
            // Only consecutive repeats are dropped: A, A, B, A is recorded as A, B, A. The scene
            // check comes first, so the panel is not read after the scene has changed.
            if (shown.empty() || shown.back() != panel->subtitle->text) shown.push_back(panel->subtitle->text);
            world.Step(0.02f);
            // Receives the time before this frame is added, so the first call gets 0.
            if (each) each(t);
        }
        return t;
    }

    AdsTesting::ScriptedAdSdk* sdk = nullptr;
    // Null until BuildRace; these point at objects in the world and must not be used once the race
    // is destroyed.
    RaceCar *me = nullptr, *opponent = nullptr;
    RaceHeader* header = nullptr;
    RaceBegin* begin = nullptr;
    Lights* lights = nullptr;
    EndPanel* panel = nullptr;
    LuckyWheel* wheel = nullptr;
    Platform::GameObject* bottom = nullptr;
    RaceSystem* system = nullptr;
};
