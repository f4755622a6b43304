// The race's screen interface through its root, headless: the root hides the end panel as the
// race opens and a second root removes itself, the end panel shows at the end, the black cover
// lifts in the first second, and the panel before play shows the chosen steering's gesture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/management/BoosterTracker.h"
#include "race/management/EndPanel.h"
#include "race/management/RaceSystem.h"
#include "settings/Settings.h"
#include "tests/scenes/Race/OpenRace.h"
#include "ui/FadeIn.h"
#include "ui/QuestionBox.h"
#include "ui/StartPanel.h"
#include "ui/TapButton.h"
#include "ui/UI.h"
#include "world/SceneNames.h"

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

// From the finish on, the end panel's buttons are the only ones: QUIT and NITRO go at once (a
// tap on them there would forfeit a finished race or offer an advert), a quit question the
// finish came under is answered no, and the back key no longer asks whether to forfeit.
TEST_F(RaceInterfaceTest, OverTheEndPanelNothingOfTheRunningRaceCanBePressed) {
    const struct {
        bool won, asking;  // the quit question was up as the finish came
    } cases[] = {{true, false}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.won ? "won" : "lost") << (c.asking ? ", asked to quit" : ""));
        Open();
        Step(150);
        ASSERT_TRUE(race->racing());
        EndPanel* end = world().FindObjectOfType<EndPanel>(true);
        auto* quit = world().FindObjectOfType<QuestionBox>(true);
        ASSERT_TRUE(end && quit);
        if (c.asking) {
            for (TapButton* b : world().FindObjectsOfType<TapButton>())
                if (b->gameObject().name == "Forfeit Button") b->OnButtonPress.Invoke();
            Step();
            ASSERT_TRUE(quit->asking());
        }
        race->FinishRace(c.won);
        for (const int frames : {1, 60}) {
            Step(frames);
            int onThePanel = 0;
            for (TapButton* b : world().FindObjectsOfType<TapButton>()) {
                if (!b->isActiveAndEnabled()) continue;
                const bool under = b->transform().IsChildOf(&end->transform());
                onThePanel += under;
                EXPECT_TRUE(under) << b->gameObject().name << " is shown over the end panel";
            }
            if (frames > 1) EXPECT_GT(onThePanel, 0) << "the end panel offers no way out";
            EXPECT_FALSE(quit->asking()) << "the question to forfeit stays over the end panel";
        }
        EXPECT_GT(Platform::Time::timeScale(), 0.9f) << "the end panel came at the question's slow pace";
        Platform::Input::Play(Platform::InputScript()
                                  .KeyDown(world().time().frameCount + 1, Platform::KeyCode::Escape)
                                  .KeyUp(world().time().frameCount + 2, Platform::KeyCode::Escape));
        Step(3);
        EXPECT_FALSE(quit->asking()) << "the back key asks to forfeit a finished race";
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

// A player at a keyboard is told the keys under the gesture's line: on a desktop build at once;
// elsewhere (a browser, perhaps on a phone) only once a key has been pressed, and from then on in
// every race of the session.
TEST_F(RaceInterfaceTest, ThePanelBeforePlayTellsTheKeysToAPlayerAtAKeyboard) {
    auto keysShown = [] {
        StartPanel* start = UI::root() ? UI::root()->start.get() : nullptr;
        if (!start || !start->keys || !start->keys->activeInHierarchy()) return false;
        const auto* text = start->keys->GetComponentInChildren<Platform::UI::Text>();
        return text && text->isActiveAndEnabled() && !text->text.empty();
    };
    for (const bool desktop : {true, false}) {
        SCOPED_TRACE(desktop ? "a desktop build" : "in a browser");
        Open();
        StartPanel* start = UI::root()->start.get();
        ASSERT_TRUE(start && start->keys);
        EXPECT_TRUE(start->keyboard) << "this build runs on a desktop";
        start->keyboard = desktop;
        Step(2);
        EXPECT_EQ(keysShown(), desktop);
        const auto* text = start->keys->GetComponentInChildren<Platform::UI::Text>(true);
        ASSERT_NE(text, nullptr);
        for (const char* key : {"UP", "W", "LEFT/RIGHT", "A/D", "SPACE"})
            EXPECT_NE(text->text.find(key), std::string::npos) << key << " is not told: " << text->text;
        if (desktop) continue;
        Platform::Input::Play(Platform::InputScript()
                                  .KeyDown(world().time().frameCount + 1, Platform::KeyCode::LeftArrow)
                                  .KeyUp(world().time().frameCount + 3, Platform::KeyCode::LeftArrow));
        Step(4);
        EXPECT_TRUE(keysShown()) << "a key was pressed";
        // The next race in the same session knows the keyboard from the start.
        world().LoadSceneNow(world().SceneIndex(SceneNames::Race));
        ASSERT_TRUE(UI::root() && UI::root()->start);
        UI::root()->start->keyboard = false;
        Step(2);
        EXPECT_TRUE(keysShown()) << "the next race forgot the keyboard";
    }
}

// The nitro stock's count reads on one line however many cans are held, beside its can.
TEST_F(RaceInterfaceTest, TheNitroStockReadsOnOneLine) {
    Open();
    Step();
    auto* tracker = world().FindObjectOfType<BoosterTracker>();
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(tracker->counter, nullptr);
    Platform::UI::Text& count = *tracker->counter;
    for (const char* shown : {"7", "17", "128"}) {
        count.text = shown;
        Platform::UI::RectTransform& rt = count.rectTransform();
        EXPECT_EQ(count.Layout(rt.rect(), rt.transform().lossyScale().x).lineCount, 1) << shown;
    }
}

}  // namespace
