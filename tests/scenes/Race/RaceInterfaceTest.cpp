// The race's screen interface through its root, headless: the root hides the end panel as the
// race opens and a second root removes itself, the end panel shows at the end, the black cover
// lifts in the first second, and the panel before play shows the chosen steering's gesture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/management/EndPanel.h"
#include "race/management/RaceSystem.h"
#include "settings/Settings.h"
#include "tests/scenes/Race/OpenRace.h"
#include "ui/FadeIn.h"
#include "ui/StartPanel.h"
#include "ui/UI.h"

using namespace Racer;
using Platform::Vector2;

namespace {

class RaceInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::PlayerPrefs::Use(nullptr);
    }
    void TearDown() override { Settings::SetSteering(Settings::Steering::TouchDrag); }

    // The race scene for seed 7 in a new world, not stepped yet.
    void Open(Settings::Steering steering = Settings::Steering::TouchDrag) {
        world_.reset();
        world_ = std::make_unique<Platform::World>();
        Settings::SetSteering(steering);
        RaceTesting::OpenRace(*world_);
        race = world_->Find("Race System")->GetComponent<RaceSystem>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(1.0f / 30);
    }
    Platform::World& world() { return *world_; }

    std::unique_ptr<Platform::World> world_;
    RaceSystem* race = nullptr;
};

TEST_F(RaceInterfaceTest, TheRootHidesTheEndPanelUntilTheRaceEnds) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Open();
        UI* root = UI::root();
        ASSERT_NE(root, nullptr);
        EndPanel* end = world().FindObjectOfType<EndPanel>(true);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(root->end.get(), &end->gameObject()) << "the root is handed the end panel";
        EXPECT_FALSE(end->gameObject().activeSelf()) << "hidden by the root as the scene woke";
        Step(150);
        ASSERT_TRUE(race->racing());
        EXPECT_FALSE(end->gameObject().activeSelf());
        race->FinishRace(won);
        Step(5);
        EXPECT_TRUE(end->gameObject().activeInHierarchy());
        EXPECT_EQ(UI::root(), root);
    }
}

TEST_F(RaceInterfaceTest, ASecondRootRemovesItselfAndLeavesTheFirst) {
    Open();
    Step(150);
    ASSERT_TRUE(race->racing());
    UI* root = UI::root();
    ASSERT_NE(root, nullptr);
    EndPanel* end = world().FindObjectOfType<EndPanel>(true);
    race->FinishRace(true);
    Step(5);
    ASSERT_TRUE(end->gameObject().activeSelf());

    // A second root, as a panel brought in with its own would carry: it goes, and since it was
    // handed the end panel too, it hides that panel on its way out.
    Platform::GameObject* other = world().CreateObject("Other Canvas");
    other->AddComponent<Platform::UI::RectTransform>();
    other->SetActive(false);
    UI* second = other->AddComponent<UI>();
    second->end = &end->gameObject();
    other->SetActive(true);
    Step(1);
    EXPECT_EQ(UI::root(), root);
    EXPECT_EQ(other->GetComponent<UI>(), nullptr) << "the second root is destroyed";
    EXPECT_FALSE(end->gameObject().activeSelf());
}

TEST_F(RaceInterfaceTest, TheCoverLiftsWithinTheFirstSecond) {
    Open();
    FadeIn* fade = world().FindObjectOfType<FadeIn>();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(fade->overlay);
    EXPECT_FLOAT_EQ(fade->overlay->color.a, 1) << "black as the scene opens";
    Step(6);  // 0.2 s
    ASSERT_NE(world().FindObjectOfType<FadeIn>(), nullptr);
    const float early = fade->overlay->color.a;
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(early, 1);
    Step(6);
    ASSERT_NE(world().FindObjectOfType<FadeIn>(), nullptr);
    EXPECT_LT(fade->overlay->color.a, early);
    Step(20);  // past one second
    EXPECT_EQ(world().FindObjectOfType<FadeIn>(), nullptr) << "the cover is gone";
    EXPECT_EQ(world().Find("Fade Cover"), nullptr);
}

// The panel before play is the instructions' hand and line. In the dragging modes the hand
// sweeps from side to side; held down, the car speeds up, so there the hand presses and lifts.
TEST_F(RaceInterfaceTest, ThePanelBeforePlayShowsTheGestureOfTheSteering) {
    struct Case {
        Settings::Steering mode;
        bool sweeps;  // else it presses
    } cases[] = {{Settings::Steering::TouchDrag, true},
                 {Settings::Steering::TapAndHold, false},
                 {Settings::Steering::Joystick, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Settings::SteeringName(c.mode));
        Open(c.mode);
        UI* root = UI::root();
        ASSERT_NE(root, nullptr);
        StartPanel* start = root->start.get();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(&start->gameObject(), &race->instructions->gameObject());
        ASSERT_TRUE(start->message && start->touch);
        Step(1);
        EXPECT_EQ(start->message->text, Settings::SteeringHint(c.mode));
        Platform::UI::RectTransform& hand = start->touch->rectTransform();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int i = 0; i < 90; ++i) {  // three seconds of the countdown
            Step();
            minX = std::min(minX, hand.anchoredPosition.x);
            maxX = std::max(maxX, hand.anchoredPosition.x);
            minY = std::min(minY, hand.anchoredPosition.y);
            maxY = std::max(maxY, hand.anchoredPosition.y);
        }
        if (c.sweeps) {
            EXPECT_GT(maxX - minX, 150) << "a sweep across the screen";
            EXPECT_LT(minX, 0);
            EXPECT_GT(maxX, 0);
            EXPECT_FLOAT_EQ(maxY - minY, 0);
        } else {
            EXPECT_GT(maxY - minY, 15) << "a press";
            EXPECT_LT(maxX - minX, maxY - minY) << "down rather than across";
        }
    }
}

}  // namespace
