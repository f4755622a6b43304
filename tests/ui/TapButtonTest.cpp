/*
 * Plays scripted touches and keys against buttons and toggles and checks state, colours, part
 * positions and stored settings frame by frame. MakeButton builds the parts and lets a test wire
 * listeners before the button is created; a script is then queued from next() on, and Step runs
 * it. A press flattens the face, a release over it fires the action and starts the rise, and the
 * button accepts another press once that rise is over. Toggles keep their position in PlayerPrefs
 * under the name of their object, so those tests share that store.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/KeyPress.h"
#include "ui/SettingToggle.h"
#include "ui/TapButton.h"
#include "ui/ToggleButton.h"
#include "utility/colors/ColorExtensions.h"

using namespace Racer;

using namespace Platform;

namespace {

// Shades are derived through saturation and value conversions, so channels are compared within a
// small tolerance instead of exactly.
void ExpectColor(const Color& a, const Color& b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-4f) << what;
}

class TapButtonTest : public UiFixture {
protected:
    // A 300 x 120 button at `at` with a face, a base, a shadow and a caption.
    TapButton* MakeButton(const char* name, Vector2 at, Color tint = Color(0.2f, 0.6f, 1.0f, 0.8f),
                          std::function<void(TapButton&)> wire = {}) {
        TapButton* button = nullptr;
        world.Instantiate([&] {
            GameObject* go = Element(name, at, {300, 120});
            auto part = [&](const char* n) {
                GameObject* p = Element(n, {0, 0}, {300, 120}, go);
                return p->AddComponent<UI::Image>();
            };
            // Parts are created from back to front, since later siblings are drawn over earlier
            // ones. The caption is a child of the face and so moves with it.
            UI::Image* shadow = part("Shadow");
            UI::Image* bottom = part("Bottom");
            UI::Image* top = part("Top");
            auto* label = Element("Label", {0, 0}, {300, 120}, &top->gameObject())->AddComponent<UI::Text>();
            button = go->AddComponent<TapButton>();
            button->top = top;
            button->bottom = bottom;
            button->shadow = shadow;
            button->label = label;
            // Set before the creation step, because the released, pressed and disabled shades are
            // derived from the tint.
            button->_tint = tint;
            // Runs while the button is still being built, so checks and listeners are in place
            // when it first works out its state.
            if (wire) wire(*button);
            return go;
        });
        return button;
    }
    // The face stands at 6 when released and at 0 when pressed. The shadow moves the other way by
    // a factor of 0.67, from 0 to -4.02.
    static float FaceY(TapButton* b) { return b->top->rectTransform().anchoredPosition.y; }
    static float ShadowY(TapButton* b) { return b->shadow->rectTransform().anchoredPosition.y; }
};

}  // namespace

TEST_F(TapButtonTest, PressAndReleaseInsideFiresOnceThenSpringsBack) {
    int presses = 0;
    TapButton* b = MakeButton("Buy", {0, 0}, Color(0.2f, 0.6f, 1.0f, 0.8f), [&](TapButton& tb) {
        // The pointer is copied into the listener because the parameter tb ends when the wiring
        // returns, while the listener runs frames later.
        tb.OnButtonPress.Wire([&, p = &tb] {
            ++presses;
            EXPECT_EQ(p->state(), TapButton::State::Pressed) << "the action comes before the animation";
        });
    });
    const Vector2 c = Screen({0, 0});
    // 20 pixels from the centre is well inside a face 300 wide, so this counts as a release over
    // the button.
    Play(InputScript().Press(next(), c.x, c.y).Release(next() + 1, c.x + 20, c.y));
    Step();
    EXPECT_EQ(b->state(), TapButton::State::Pressed);
    EXPECT_EQ(FaceY(b), 0);
    EXPECT_EQ(ShadowY(b), 0);
    ExpectColor(b->top->color, b->pressed, "pressed face");
    Step();
    EXPECT_EQ(presses, 1);
    // The action has fired, but the state stays Pressed until the rise has finished.
    EXPECT_EQ(b->state(), TapButton::State::Pressed);
    // A press while the face is still rising does nothing.
    Play(InputScript().Press(next(), c.x, c.y));
    Step();
    EXPECT_GT(FaceY(b), 0);
    // Ends the ignored touch, so that the tap further down starts with a fresh press.
    Play(InputScript().Cancel(next()));
    // With the step above this makes four frames of 1/30 s, about 0.13 s, which outlasts the 0.1 s
    // rise.
    Step(3);
    EXPECT_EQ(b->state(), TapButton::State::Released);
    EXPECT_FLOAT_EQ(FaceY(b), 6);
    EXPECT_FLOAT_EQ(ShadowY(b), -0.67f * 6);
    ExpectColor(b->top->color, b->released, "released face");
    EXPECT_EQ(presses, 1);
    // Once the animation is over the button presses again.
    Tap({0, 0});
    EXPECT_EQ(presses, 2);
}

TEST_F(TapButtonTest, SlidingOffSpringsBackWithoutTheAction) {
    int presses = 0;
    TapButton* b =
        MakeButton("Buy", {0, 0}, Color(1, 1, 1, 1), [&](TapButton& tb) { tb.OnButtonPress.Wire([&] { ++presses; }); });
    Play(InputScript().Drag(next(), Screen({0, 0}), Screen({0, 400}), 2));
    Step(3);  // press, half way (still over the face), off the face
    EXPECT_EQ(presses, 0);
    Step(5);  // released off the face, animation over
    EXPECT_EQ(presses, 0);
    // Losing the finger must not leave the button down: it ends at its rest state and height, just
    // without the action.
    EXPECT_EQ(b->state(), TapButton::State::Released);
    EXPECT_FLOAT_EQ(FaceY(b), 6);
}

TEST_F(TapButtonTest, FailingCheckDisablesAtTheNextTouchFrameAndGreys) {
    bool allow = true;
    int presses = 0;
    TapButton* b = MakeButton("Race", {0, 300}, Color(1, 0.2f, 0.2f, 1), [&](TapButton& tb) {
        // allow is captured by reference, so changing the local later changes the answer without
        // wiring the check again.
        tb.Checks.Wire([&](Condition& c) { c.And(allow); });
        tb.OnButtonPress.Wire([&] { ++presses; });
    });
    EXPECT_EQ(b->state(), TapButton::State::Released);
    allow = false;
    Step(3);
    EXPECT_EQ(b->state(), TapButton::State::Released) << "checks are read on touch frames";
    Tap({0, -600});  // anywhere: every candidate is rebuilt
    EXPECT_EQ(b->state(), TapButton::State::Disabled);
    // The tint has value 1, so taking out its saturation gives white, and a value of 0.67 then
    // gives 0.67 in each channel.
    ExpectColor(b->top->color, Color(0.67f, 0.67f, 0.67f, 1), "grey face");
    ExpectColor(b->bottom->color, Color(0.67f, 0.67f, 0.67f, 1), "grey base");
    // Disabled, it still absorbs touches over its face but never presses.
    Tap({0, 300});
    EXPECT_EQ(TouchProvider::Active(), b);
    EXPECT_EQ(presses, 0);
    // No frame runs between this and the tap. The press itself reads the checks again, so one tap
    // both enables the button and fires it.
    allow = true;
    Tap({0, 300});
    EXPECT_EQ(presses, 1);
}

TEST_F(TapButtonTest, CheckListenersCombine) {
    struct Case {
        std::vector<std::pair<char, bool>> ops;  // 'a' And, 'o' Or
        bool result;
    };
    // The result starts as true and each listener changes it in wiring order. And false then Or
    // true gives false, then true; the reverse order gives true, then false.
    const Case table[] = {
        {{}, true},
        {{{'a', false}}, false},
        {{{'a', false}, {'o', true}}, true},
        {{{'o', true}, {'a', false}}, false},
        {{{'a', true}, {'a', true}}, true},
    };
    for (const auto& c : table) {
        TapButton* b = MakeButton("B", {0, 0}, Color(1, 1, 1, 1), [&](TapButton& tb) {
            // Captured by value, since Check() calls the listeners after this loop and its
            // variables have ended.
            for (auto [op, v] : c.ops)
                tb.Checks.Wire([op, v](Condition& cond) { op == 'a' ? cond.And(v) : cond.Or(v); });
        });
        EXPECT_EQ(b->Check(), c.result);
        world.DestroyImmediate(&b->gameObject());
    }
}

TEST_F(TapButtonTest, ColoursPerState) {
    const Color tints[] = {{0.2f, 0.6f, 1.0f, 0.8f}, {1, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 0.4f}};
    for (const Color& tint : tints) {
        TapButton* b = MakeButton("B", {0, 0}, tint);
        ExpectColor(b->released, tint, "released");
        // The disabled shade drops the alpha of the tint and is opaque, even for the tint at 0.4.
        const Color grey = Utility::Colors::V(Utility::Colors::S(tint, 0), 0.67f);
        ExpectColor(b->disabled, Color(grey.r, grey.g, grey.b, 1), "disabled");
        EXPECT_NEAR(Utility::Colors::V(b->pressed), Utility::Colors::V(tint) * 0.9f, 1e-4f);
        // The alpha is not clamped: 0.8 becomes 1, 0.4 becomes 0.5, and an opaque tint becomes
        // 1.25.
        EXPECT_NEAR(b->pressed.a, tint.a * 1.25f, 1e-5f);
        b->SetEnabled(false);
        EXPECT_EQ(b->state(), TapButton::State::Disabled);
        // The released shade is not fixed by the tint alone. Switching the component off turns it
        // into the disabled one.
        ExpectColor(b->released, b->disabled, "released while the component is disabled");
        world.DestroyImmediate(&b->gameObject());
    }
}

TEST_F(TapButtonTest, ShowGrowsFromFlatAfterTheDelay) {
    TapButton* b = MakeButton("B", {0, 0});
    b->Hide();
    EXPECT_FALSE(b->gameObject().activeSelf());
    b->Show(0.5f);
    EXPECT_EQ(b->state(), TapButton::State::Released);
    // During the delay the button is already active, but flat in y and z, so nothing of it is seen
    // yet.
    EXPECT_EQ(b->transform().localScale, Vector3(1, 0, 0));
    Step(12);  // 0.4 s
    EXPECT_EQ(b->transform().localScale, Vector3(1, 0, 0));
    // 42 frames in all are 1.4 s, which leaves 0.9 s after the delay for the growth.
    Step(30);
    EXPECT_NEAR(b->transform().localScale.y, 1, 1e-5f);
}

TEST_F(TapButtonTest, ToggleButtonStoresFractionsAndShowsThemes) {
    ToggleButton* toggle = nullptr;
    TapButton* b = MakeButton("Quality", {0, 0}, Color(1, 1, 1, 1), [&](TapButton& tb) {
        // The toggle sits on the button's own object, so its setting is stored under that name, as
        // Settings.Quality.
        toggle = tb.gameObject().AddComponent<ToggleButton>();
        toggle->count = 3;
        toggle->button = &tb;
        toggle->themes = {{"LOW", Color(1, 0, 0, 1)}, {"MID", Color(0, 1, 0, 1)}, {"HIGH", Color(0, 0, 1, 1)}};
    });
    EXPECT_EQ(b->text(), "LOW");
    // The stored value is the position divided by the count. Three taps from 0 reach 1, 2 and 0
    // again, hence 1/3, 2/3 and 0.
    const float stored[] = {1.0f / 3, 2.0f / 3, 0};
    const char* shown[] = {"MID", "HIGH", "LOW"};
    for (int i = 0; i < 3; ++i) {
        Tap({0, 0});
        // Waits out the rise, because a press during it would be ignored and the next tap lost.
        Step(4);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Settings.Quality", -1), stored[i]);
        EXPECT_EQ(b->text(), shown[i]);
        EXPECT_EQ(b->tint(), toggle->themes[static_cast<size_t>((i + 1) % 3)].tint);
    }
}

TEST_F(TapButtonTest, ToggleRestoresItsPositionFromTheStore) {
    struct Case {
        int count;
        float stored;  // negative: nothing stored
        int index;
    };
    // The position is the stored fraction times the count: 0.5 of 4 gives 2 and 0.5 of 2 gives 1.
    // A full 1.0 of 3 would give 3, past the last position, and comes back as 0.
    const Case table[] = {{3, -1, 0}, {3, 1.0f / 3, 1}, {3, 2.0f / 3, 2}, {2, 0.5f, 1}, {4, 0.5f, 2}, {3, 1.0f, 0}};
    for (const auto& c : table) {
        // Clears what the previous row stored, so that a negative entry really means an absent
        // key.
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) PlayerPrefs::SetFloat("Settings.Sound", c.stored);
        ToggleButton* t = nullptr;
        world.Instantiate([&] {
            GameObject* go = world.CreateObject("Sound");
            t = go->AddComponent<ToggleButton>();
            // No button is assigned here: restoring and resetting the position must work without
            // one.
            t->count = c.count;
            return go;
        });
        EXPECT_EQ(t->index, c.index) << c.count << " " << c.stored;
        t->Reset();
        EXPECT_FALSE(PlayerPrefs::HasKey("Settings.Sound"));
        world.DestroyImmediate(&t->gameObject());
    }
}

TEST_F(TapButtonTest, SettingToggleStartsOffAndTogglesOnRelease) {
    SettingToggle* toggle = nullptr;
    UI::Image* indicator = nullptr;
    world.Instantiate([&] {
        GameObject* go = Element("Vibration", {0, 0}, {200, 200});
        indicator = Element("Off", {0, 0}, {50, 50}, go)->AddComponent<UI::Image>();
        toggle = go->AddComponent<SettingToggle>();
        toggle->indicator = indicator;
        return go;
    });
    EXPECT_FALSE(toggle->isOn());
    // The indicator marks the off state, so it is visible now and goes away when the setting is
    // turned on.
    EXPECT_TRUE(indicator->enabled());
    const Vector2 c = Screen({0, 0});
    Play(InputScript().Press(next(), c.x, c.y).Release(next() + 1, c.x, c.y));
    Step();
    EXPECT_FALSE(toggle->isOn()) << "a press alone does nothing";
    // The toggle declines the press and acts on the release, so it does not become the active
    // receiver yet.
    EXPECT_NE(TouchProvider::Active(), toggle);
    Step();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(indicator->enabled());
    EXPECT_EQ(PlayerPrefs::GetInt("Settings.Vibration", -1), 1);
    Tap({0, 0});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(PlayerPrefs::GetInt("Settings.Vibration", -1), 0);
}

TEST_F(TapButtonTest, ReleaseRisesOnOneOutSineTimeline) {
    TapButton* b = MakeButton("Buy", {0, 0});
    const Vector2 c = Screen({0, 0});
    Play(InputScript().Press(next(), c.x, c.y).Release(next() + 1, c.x, c.y));
    Step();
    auto at = [&](int steps) {  // 5 ms steps from the release frame on
        // A normal frame of 1/30 s would give about three samples of a 0.1 s rise, too few to tell
        // the shadow's end from the face's.
        for (int i = 0; i < steps; ++i) world.Step(0.005f);
    };
    // With out-sine easing, 0.04 of 0.1 s is 0.4 of the way, and sin(0.4 * 90 degrees) is about
    // 0.59. That is 0.059 s on the eased timeline, past the shadow's end at 0.05 s.
    at(8);  // 0.04 s: past 0.05 s of eased time
    EXPECT_FLOAT_EQ(ShadowY(b), -0.67f * 6) << "the shadow settles early on the eased timeline";
    EXPECT_GT(FaceY(b), 0);
    EXPECT_LT(FaceY(b), 6) << "while the face still rises";
    EXPECT_EQ(b->state(), TapButton::State::Pressed);
    at(11);  // 0.095 s
    EXPECT_EQ(b->state(), TapButton::State::Pressed);
    // 21 steps of 5 ms are 0.105 s, just past the end at 0.1 s, while the 19 steps before stopped
    // just short of it.
    at(2);  // 0.105 s
    EXPECT_EQ(b->state(), TapButton::State::Released);
    EXPECT_FLOAT_EQ(FaceY(b), 6);
}

TEST_F(TapButtonTest, SettingTogglePunchesAndFinishesTheLastPunchFirst) {
    SettingToggle* toggle = nullptr;
    world.Instantiate([&] {
        GameObject* go = Element("Music", {0, 0}, {200, 200});
        toggle = go->AddComponent<SettingToggle>();
        return go;
    });
    Transform& t = toggle->transform();
    toggle->Toggle();
    Step(2);
    EXPECT_LT(t.localScale.x, 0.95f) << "punched inwards";
    EXPECT_GE(t.localScale.x, 0.8f - 1e-4f);
    // Toggled again in the middle of the punch. Were the first one not completed, the second would
    // start from a shrunken scale and could settle there.
    toggle->Toggle();
    EXPECT_EQ(t.localScale, Vector3(1, 1, 1)) << "the running punch is finished first";
    EXPECT_FALSE(toggle->isOn());
    Step(7);  // 0.23 s
    EXPECT_EQ(t.localScale, Vector3(1, 1, 1));
}

// The sanitizer build catches a release animation that still writes to a removed face.
TEST_F(TapButtonTest, PartsRemovedWhileRisingLeaveTheButtonToFinish) {
    for (const char* part : {"Top", "Shadow"}) {
        SCOPED_TRACE(part);
        int presses = 0;
        TapButton* b = MakeButton("Buy", {0, 0}, Color(1, 1, 1, 1),
                                  [&](TapButton& tb) { tb.OnButtonPress.Wire([&] { ++presses; }); });
        const Vector2 c = Screen({0, 0});
        Play(InputScript().Press(next(), c.x, c.y).Release(next() + 1, c.x, c.y));
        // One frame for the press and one for the release, so the action has fired and the rise is
        // under way when the part is removed.
        Step(2);
        ASSERT_EQ(presses, 1);
        UI::Image* image = std::string(part) == "Top" ? b->top.get() : b->shadow.get();
        // Removed at once, not at the end of a frame, so the very next animation step meets the
        // missing part. Removing the face takes its caption along.
        world.DestroyImmediate(&image->gameObject());
        Step(4);
        EXPECT_EQ(b->state(), TapButton::State::Released);
        world.DestroyImmediate(&b->gameObject());
    }
}

TEST_F(TapButtonTest, ButtonOutlivingItsToggleNoLongerToggles) {
    ToggleButton* toggle = nullptr;
    TapButton* b = MakeButton("Face", {0, 0});
    world.Instantiate([&] {
        // The toggle lives on its own object here, so it can be destroyed while the button stays.
        // The key follows this object's name, not that of the button.
        GameObject* go = world.CreateObject("Quality");
        toggle = go->AddComponent<ToggleButton>();
        toggle->count = 2;
        toggle->button = b;
        toggle->themes = {{"LOW", Color(1, 0, 0, 1)}, {"HIGH", Color(0, 0, 1, 1)}};
        return go;
    });
    Tap({0, 0});
    Step(4);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Settings.Quality", -1), 0.5f);
    world.DestroyImmediate(&toggle->gameObject());
    Tap({0, 0});
    Step(4);
    // With two positions, a toggle still listening would have moved from 1 back to 0, storing 0
    // and showing LOW. The unchanged 0.5 and HIGH show that the second tap did not reach it.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Settings.Quality", -1), 0.5f);
    EXPECT_EQ(b->text(), "HIGH");
}

// A key works the button as a finger does: down presses, up fires; a button whose checks refuse,
// one that is switched off, a key whose own condition says no, and every key while an overlay
// (an advert) holds the pointer are left alone. Covered while held, the press is let go unfired.
TEST_F(TapButtonTest, AKeyPressesAndFiresTheButtonOnlyWhenItsChecksAllow) {
    enum class Cover { None, BeforeTheKey, WhileHeld };
    const struct {
        bool allow, buttonEnabled;
        std::optional<bool> keyCondition;  // none: the key has no condition of its own
        Cover cover;
        int presses;
    } cases[] = {{true, true, std::nullopt, Cover::None, 1},
                 {false, true, std::nullopt, Cover::None, 0},
                 {true, false, std::nullopt, Cover::None, 0},
                 {true, true, true, Cover::None, 1},
                 {true, true, false, Cover::None, 0},
                 {true, true, std::nullopt, Cover::BeforeTheKey, 0},
                 {true, true, std::nullopt, Cover::WhileHeld, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "allow " << c.allow << ", enabled " << c.buttonEnabled << ", condition "
                     << (c.keyCondition ? int(*c.keyCondition) : -1) << ", cover " << int(c.cover));
        int presses = 0;
        bool allow = c.allow;
        TapButton* b = MakeButton("Nitro", {0, 0}, Color(1, 1, 1, 1), [&](TapButton& tb) {
            tb.OnButtonPress.Wire([&] { ++presses; });
            tb.Checks.Wire([&](Condition& cond) { cond.And(allow); });
        });
        b->SetEnabled(c.buttonEnabled);
        auto* key = world.CreateObject("Keys")->AddComponent<KeyPress>();
        key->button = b;
        if (c.keyCondition) key->when = [v = *c.keyCondition] { return v; };
        Step();
        Input::SetCaptured(c.cover == Cover::BeforeTheKey);
        // The key goes down on the first of the coming frames and up on the fourth. KeyPress is
        // given no key in this test, so Space has to be its default.
        Play(InputScript().KeyDown(next(), KeyCode::Space).KeyUp(next() + 3, KeyCode::Space));
        Step(2);
        // A press is expected only where it was accepted, which includes the row whose overlay
        // arrives later and so ends with no action.
        if (c.presses || c.cover == Cover::WhileHeld) {
            EXPECT_EQ(b->state(), TapButton::State::Pressed) << "held down";
        }
        EXPECT_EQ(presses, 0) << "nothing fires before the key comes up";
        if (c.cover == Cover::WhileHeld) Input::SetCaptured(true);
        // The key comes up on the second of these frames; the others let the rise finish.
        Step(10);
        // The capture is global input state and would block the key in the next row.
        Input::SetCaptured(false);
        EXPECT_EQ(presses, c.presses);
        if (c.cover == Cover::WhileHeld) EXPECT_NE(b->state(), TapButton::State::Pressed) << "left pressed";
        Destroy(&b->gameObject());
        Destroy(&key->gameObject());
        // Destroy takes effect during this step, so the listeners are gone before the locals they
        // refer to end with the row.
        Step();
    }
}
