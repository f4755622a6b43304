// The racing and boosters chapters of the tutorial played through the workshop's own controls:
// each step shows its panel alone and the hand settles on the control the step asks for; the
// versus panel's car pictures are drawn only while it is open.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "economy/Car.h"
#include "merge/UpgradeSystem.h"
#include "platform/ads/AdSdk.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Shader.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/ui/RawImage.h"
#include "race/management/RaceMatch.h"
#include "race/management/RaceSelect.h"
#include "race/management/RaceSystem.h"
#include "save/SaveSystem.h"
#include "scenes/Merge/TutorialPanel.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "services/DoubleIncomeReward.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialScreen.h"
#include "ui/TouchMovement.h"
#include "world/SceneNames.h"

using namespace Racer;
using Platform::PlayerPrefs;
using Platform::Vector2;

namespace {

struct ScreenShape {
    int width, height;
};

// On a phone of the design's shape, a taller phone and a tablet.
class RaceTutorialTest : public ::testing::TestWithParam<ScreenShape> {
protected:
    static constexpr float frame = 1.0f / 30.0f;

    void SetUp() override {
        Platform::Log::SetConsole(false);
        PlayerPrefs::Use(nullptr);
        Platform::Screen::SetSize(GetParam().width, GetParam().height);
        Platform::Random::InitState(11);
        Platform::Time::SetUtcClock([] { return std::int64_t{1'800'000'000}; });
        Platform::Ads::SetUnattended(true);
        // Past the first chapter, consent answered, the body one tier short of racing.
        PlayerPrefs::SetInt(SaveSystem::Version, 1);
        PlayerPrefs::SetInt(Tutorial::stepKey, 7);
        PlayerPrefs::SetInt(Consent::key, 1);
        PlayerPrefs::SetFloat("Wallet.money", 1000);
        PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":3,"wheels":3,"body":2})");
    }
    void TearDown() override {
        Platform::Time::ResetUtcClock();
        PlayerPrefs::Use(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(frame);
    }
    template <class T>
    T* Find() {
        return world.FindObjectOfType<T>();
    }
    // A finger's tap on the middle of `b`, as the player gives it.
    static Platform::UI::RectTransform* Rect(TapButton& b) { return b.GetComponent<Platform::UI::RectTransform>(); }
    void Tap(TapButton& b) {
        const Vector2 at = Rect(b)->WorldBounds().center();
        Platform::Input::Play(Platform::InputScript().Tap(world.time().frameCount + 1, at.x, at.y));
        Frames(3);
    }
    TapButton* Button(const char* name) {
        Platform::GameObject* go = world.Find(name);
        return go ? go->GetComponent<TapButton>() : nullptr;
    }

    // The panel of `step` alone is shown, and the hand, once it has had time to glide, points
    // at a place inside `control` (none: the step shows no hand).
    void ExpectStep(int step, Platform::UI::RectTransform* control) {
        Platform::Ref<Platform::UI::RectTransform> ref = control;
        ExpectStep(step, [ref]() -> std::optional<Platform::UI::Rect> {
            if (!ref) return std::nullopt;
            return ref->WorldBounds();
        });
    }
    // Where the workshop camera shows the idle car: its body, a car's length across.
    static std::optional<Platform::UI::Rect> CarOnScreen(Car& car) {
        Camera* cam = Camera::main();
        const Platform::Vector3 c = cam->WorldToScreenPoint(Platform::Bend::Apply(
            car.transform().position() + Platform::Vector3(0, 0.6f, 0), cam->transform().position()));
        const float half = 0.12f * static_cast<float>(Platform::Screen::width());
        return Platform::UI::Rect{c.x - half, c.y - half, 2 * half, 2 * half};
    }
    // `where` is asked once the hand has had time to glide: a control may be animating in.
    void ExpectStep(int step, const std::function<std::optional<Platform::UI::Rect>()>& where) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(Tutorial::Step, step);
        Frames(40);  // the panels change 0.36 s after a step advances; the hand glides after
        TutorialScreen* screen = Find<TutorialScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->steps.size(), 14u);
        for (size_t i = 0; i < screen->steps.size(); ++i) {
            TutorialStep* s = screen->steps[i].get();
            ASSERT_TRUE(s && s->canvas);
            EXPECT_EQ(s->canvas->enabled(), static_cast<int>(i) == step) << "panel " << i;
        }
        const TutorialStep::Chapter chapter =
            step > 10 ? TutorialStep::Chapter::Boosters : TutorialStep::Chapter::Racing;
        EXPECT_EQ(screen->steps[static_cast<size_t>(step)]->chapter(), chapter);
        Platform::UI::RectTransform* anchor = screen->handAnchor.get();
        const std::optional<Platform::UI::Rect> control = where();
        if (!control) {
            EXPECT_EQ(anchor, nullptr);
            EXPECT_FALSE(screen->hand->enabled());
            return;
        }
        ASSERT_NE(anchor, nullptr);
        EXPECT_TRUE(screen->hand->enabled());
        const float scale = screen->transform().parent()->localScale.x;
        const Vector2 tip = Vector2(anchor->position()) - Scenes::handOffset * scale;
        const Platform::UI::Rect bounds = *control;
        EXPECT_TRUE(bounds.Contains(tip))
            << "the hand shows " << tip.x << "," << tip.y << "; the control spans " << bounds.x << "," << bounds.y
            << " to " << bounds.xMax() << "," << bounds.yMax();
        // The anchor taps on its control, and the gliding hand trails it by up to the tap's reach.
        const auto* tap = anchor->GetComponent<TouchMovement>();
        ASSERT_NE(tap, nullptr) << "the hand taps";
        EXPECT_TRUE(tap->isActiveAndEnabled());
        const float reach = glm::length(tap->range) * scale;
        const Vector2 hand(screen->hand->rectTransform().position());
        EXPECT_LT(glm::length(hand - Vector2(anchor->position())), 2.0f + reach) << "the hand has arrived";
    }
    // Both snapshot cameras (the player's car and the opponent's) and what the pictures show.
    void ExpectSnapshots(RaceSelect& select, bool on) {
        Camera* mine = select.car->snapCam.get();
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->enabled(), on);
        ASSERT_TRUE(mine->targetTexture);
        EXPECT_LE(mine->targetTexture->width() * mine->targetTexture->height(), 320 * 200) << "a small picture";
        if (!select.opponent) return;
        Car* theirs = select.opponent->GetComponent<Car>();
        ASSERT_TRUE(theirs && theirs->snapCam);
        EXPECT_EQ(theirs->snapCam->enabled(), on);
        EXPECT_NE(theirs->snapCam->targetTexture, mine->targetTexture);
    }
    using Camera = Platform::Camera;

    Platform::World world;
};

TEST_P(RaceTutorialTest, EachStepPointsAtItsControlFromTheTiersToTheDoubleIncome) {
    ASSERT_TRUE(Scenes::Start(world, Scenes::Boot{}));
    Frames(10);
    RaceSelect* select = Find<RaceSelect>();
    UpgradeSystem* upgrades = select ? select->upgrader.get() : nullptr;
    ASSERT_TRUE(select && upgrades);
    TapButton* race = select->raceButton.get();
    ASSERT_NE(race, nullptr);

    // 7: a part below tier 3 keeps the race shut.
    ExpectStep(7, [&] { return CarOnScreen(*select->car); });
    EXPECT_TRUE(race->isDisabled());
    EXPECT_EQ(race->transform().localScale.x, 0.0f) << "the race button is out of sight before racing";
    ExpectSnapshots(*select, false);

    // 8: the last part at tier 3 opens it.
    upgrades->Upgrade(2);
    ExpectStep(8, Rect(*race));
    EXPECT_FALSE(race->isDisabled());
    EXPECT_NEAR(race->transform().localScale.x, 1.0f, 0.02f) << "and has grown in";

    // 9: the search finds an opponent; the versus panel opens with both cars' pictures.
    Tap(*race);
    Frames(80);
    ASSERT_TRUE(select->matching());
    TapButton* accept = Button("Accept Button");
    TapButton* cancel = Button("Cancel Button");
    ASSERT_TRUE(accept && cancel);
    ExpectStep(9, Rect(*accept));
    EXPECT_GT(Find<TutorialScreen>()->transform().GetSiblingIndex(), select->match->transform().GetSiblingIndex())
        << "the hand is drawn over the versus panel";
    ExpectSnapshots(*select, true);
    auto* yours = world.Find("Your Car")->GetComponent<Platform::UI::RawImage>();
    ASSERT_TRUE(yours && yours->texture);
    EXPECT_EQ(yours->texture->width(), select->car->snapCam->targetTexture->width());

    // Back out of the match: step 8 again, the pictures stop.
    Tap(*cancel);
    ExpectStep(8, Rect(*race));
    ExpectSnapshots(*select, false);

    // Race, win and come back: 10 passes, 11 waits for every part above tier 3.
    Tap(*race);
    Frames(80);
    ASSERT_TRUE(select->matching());
    Frames(30);
    Tap(*accept);
    Frames(1);
    ASSERT_EQ(world.activeSceneName(), SceneNames::Race);
    RaceSystem* system = Find<RaceSystem>();
    ASSERT_NE(system, nullptr);
    Frames(140);
    ASSERT_TRUE(system->racing());
    system->FinishRace(true);
    Frames(3);
    system->ExitRace();
    Frames(2);
    ASSERT_EQ(world.activeSceneName(), SceneNames::Merge);
    select = Find<RaceSelect>();
    upgrades = select->upgrader.get();
    ExpectStep(11, [&] { return CarOnScreen(*select->car); });
    EXPECT_FALSE(select->raceButton->isDisabled()) << "racing is open again at 11";

    // 12: every part above tier 3, and an advert ready, bring the rewards' offer.
    for (int mount = 0; mount < 3; ++mount) upgrades->Upgrade(mount);
    DoubleIncomeReward* reward = nullptr;
    for (int i = 0; i < 300 && Tutorial::Step < 12; ++i) Frames(1);
    reward = Find<DoubleIncomeReward>();
    ASSERT_TRUE(reward && reward->button) << "no offer came in 10 s";
    Frames(15);  // the button pops in
    ExpectStep(12, Rect(*reward->button));

    // The free double income ends the tutorial: the overlay goes for good.
    Tap(*reward->button);
    EXPECT_EQ(Tutorial::Step, 13);
    Frames(15);
    TutorialScreen* screen = Find<TutorialScreen>();
    EXPECT_TRUE(screen == nullptr || !screen->phaseContainer->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(Tutorial::stepKey), 13);
}

INSTANTIATE_TEST_SUITE_P(Screens, RaceTutorialTest,
                         ::testing::Values(ScreenShape{540, 960}, ScreenShape{540, 1170}, ScreenShape{720, 960}),
                         [](const ::testing::TestParamInfo<ScreenShape>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
