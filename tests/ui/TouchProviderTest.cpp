/*
 * Checks how a touch is classified, which receiver gets it, and how hit boxes and depths are
 * worked out. On a touch frame the enabled, active areas are rebuilt and offered the point from
 * the front backwards until one accepts; that one becomes Active() and stays so until a frame
 * without a touch. Areas join by registering when created, or are collected when the dispatcher
 * initialises, so some tests depend on whether a Step or a registration came first. The small
 * receivers below count or record what they are offered.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/ui/UiFixture.h"
#include "ui/TapArea.h"
#include "ui/TapButton.h"
#include "ui/TouchGuard.h"
#include "ui/TouchSink.h"

using namespace Racer;

using namespace Platform;

namespace {

class TouchProviderTest : public UiFixture {};

// A touch area whose own creation step skips registration.
struct Unregistered : TouchReceiver {
    int offered = 0;
    void Awake() override {}
    bool Await(Vector2, TouchEvent) override {
        // Accepts any point without looking at a hit box, so the count shows whether the area was
        // offered the touch at all.
        ++offered;
        return true;
    }
};

// A button whose own creation step skips registration; its Build leaves the depth alone.
struct UnregisteredButton : TapButton {
    void Awake() override {}
};

// Keeps the events it accepted, in order. The test against the hit box is its own job: the
// dispatcher offers a point to areas that may not contain it.
struct Recorder : TouchReceiver {
    std::vector<TouchEvent> events;
    bool Await(Vector2 p, TouchEvent e) override {
        if (!hitBox.Contains(p)) return false;
        events.push_back(e);
        return true;
    }
};

}  // namespace

TEST_F(TouchProviderTest, ClassifiesEveryFrameOfATouch) {
    auto* r = Element("area", {0, 0}, {400, 400})->AddComponent<Recorder>();
    const Vector2 c = Screen({0, 0});
    Play(InputScript().Press(next(), c.x, c.y).Move(next() + 1, c.x + 10, c.y).Release(next() + 2, c.x + 10, c.y));
    const TouchEvent expected[] = {TouchEvent::Press, TouchEvent::Sustain, TouchEvent::Release, TouchEvent::None};
    for (TouchEvent e : expected) {
        Step();
        EXPECT_EQ(TouchProvider::touchEvent(), e);
    }
    // The frame without a touch is classified as None but is not offered to anyone, so three
    // events are recorded for four frames.
    EXPECT_EQ(r->events, (std::vector<TouchEvent>{TouchEvent::Press, TouchEvent::Sustain, TouchEvent::Release}));
    EXPECT_EQ(TouchProvider::Active(), nullptr) << "none on the first frame without a touch";
}

TEST_F(TouchProviderTest, TapAreaInFrontOfASinkTakesThePress) {
    // Created first, so it lies behind the button. It covers the whole panel and catches what the
    // button declines.
    auto* sink = Element("sink", {0, 0}, {1080, 1920})->AddComponent<TouchSink>();
    auto* area = Element("button", {200, 300}, {100, 100})->AddComponent<TapArea>();
    int taps = 0;
    area->OnTap.Wire([&] { ++taps; });

    Play(InputScript().Press(next(), Screen({200, 300}).x, Screen({200, 300}).y));
    Step();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(TouchProvider::Active(), area);

    Play(InputScript().Cancel(next()));
    Step(2);  // the touch is gone
    EXPECT_EQ(TouchProvider::Active(), nullptr);
    // The button spans 150 to 250 by 250 to 350, so this point misses it and falls through to the
    // sink.
    Play(InputScript().Press(next(), Screen({-300, -300}).x, Screen({-300, -300}).y));
    Step();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(TouchProvider::Active(), sink);
}

TEST_F(TouchProviderTest, TapAreaIgnoresSustainAndRelease) {
    auto* area = Element("button", {0, 0}, {100, 100})->AddComponent<TapArea>();
    int taps = 0;
    area->OnTap.Wire([&] { ++taps; });
    Play(InputScript().Drag(next(), Screen({0, 0}), Screen({400, 0}), 4));
    // Four moves of 100 after the press leave the area, which reaches 50 from its centre, on the
    // second frame. The area still stays active, since no other receiver takes the touch over.
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_EQ(TouchProvider::Active(), area) << "frame " << i;
    }
    Step();  // release, off the area: nobody takes it
    EXPECT_EQ(TouchProvider::touchEvent(), TouchEvent::Release);
    EXPECT_EQ(TouchProvider::Active(), area);
    EXPECT_EQ(taps, 1);
    // A touch that starts beside the area and slides onto it never taps.
    Play(InputScript().Drag(next() + 1, Screen({400, 0}), Screen({0, 0}), 3));
    // One idle frame, the press, three moves, the release and one frame without a touch.
    Step(7);
    EXPECT_EQ(taps, 1);
}

TEST_F(TouchProviderTest, DisabledOrInactiveAreasAreNotOffered) {
    enum class Off { Component, Object, Parent };
    for (Off off : {Off::Component, Off::Object, Off::Parent}) {
        GameObject* parent = Element("group", {0, 0}, {500, 500});
        auto* area = Element("button", {0, 0}, {100, 100}, parent)->AddComponent<TapArea>();
        int taps = 0;
        area->OnTap.Wire([&] { ++taps; });
        if (off == Off::Component) area->SetEnabled(false);
        if (off == Off::Object) area->gameObject().SetActive(false);
        // The area's own component and object stay switched on here; the inactive parent alone has
        // to keep it from being offered.
        if (off == Off::Parent) parent->SetActive(false);
        Tap({0, 0});
        EXPECT_EQ(taps, 0) << static_cast<int>(off);
        EXPECT_EQ(TouchProvider::Active(), nullptr);
        world.DestroyImmediate(parent);
        Step();
    }
}

TEST_F(TouchProviderTest, OnceFiresUntilEnabledAgain) {
    auto* area = Element("button", {0, 0}, {100, 100})->AddComponent<TapArea>();
    area->once = true;
    int taps = 0;
    area->OnTap.Wire([&] { ++taps; });
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(taps, 1);
    // Firing switches the component off, which is what stops the second tap; enabling it again
    // arms it for one more.
    EXPECT_FALSE(area->enabled());
    area->SetEnabled(true);
    Tap({0, 0});
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchProviderTest, HitBoxFollowsTheElementOnEveryTouchFrame) {
    GameObject* go = Element("button", {0, 0}, {100, 100});
    auto* area = go->AddComponent<TapArea>();
    int taps = 0;
    area->OnTap.Wire([&] { ++taps; });
    Tap({0, 0});
    ASSERT_EQ(taps, 1);
    // Nothing asks for a rebuild here. The next touch frame has to pick up the new place by
    // itself.
    Rect(go).anchoredPosition = {300, -500};
    Tap({0, 0});
    EXPECT_EQ(taps, 1) << "no longer drawn there";
    Tap({300, -500});
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchProviderTest, HitBoxInPixelsFromTheScreenCentre) {
    struct Case {
        glm::ivec2 screen;
        Vector2 at, size, pivot;
        float scale;
        UI::Rect expected;
    };
    // On a 540 x 960 screen the panel's scale factor is 0.5.
    const Case table[] = {
        {{1080, 1920}, {100, 200}, {200, 100}, {0.5f, 0.5f}, 1, {0, 150, 200, 100}},
        {{540, 960}, {100, 200}, {200, 100}, {0.5f, 0.5f}, 1, {0, 75, 100, 50}},
        {{1080, 1920}, {0, 0}, {200, 100}, {0, 0}, 1, {0, 0, 200, 100}},
        {{1080, 1920}, {0, 0}, {200, 100}, {0.5f, 0.5f}, 2, {-200, -100, 400, 200}},
    };
    for (const auto& c : table) {
        Screen::SetSize(c.screen.x, c.screen.y);
        GameObject* go = Element("area", c.at, c.size);
        Rect(go).pivot = c.pivot;
        go->transform().localScale = Vector3(c.scale);
        auto* sink = go->AddComponent<TouchSink>();
        // Called directly, so the box can be checked without a frame or a touch.
        sink->Build();
        EXPECT_EQ(sink->hitBox, c.expected) << c.screen.x << " scale " << c.scale;
        world.DestroyImmediate(go);
    }
}

TEST_F(TouchProviderTest, DepthOrdersLikeDrawing) {
    GameObject* a = Element("a", {0, 0}, {10, 10});
    GameObject* b = Element("b", {0, 0}, {10, 10});
    GameObject* a0 = Element("a0", {0, 0}, {10, 10}, a);
    GameObject* a1 = Element("a1", {0, 0}, {10, 10}, a);
    GameObject* a1x = Element("a1x", {0, 0}, {10, 10}, a1);
    // The depth is read right after the component is added, so creation alone must have set it.
    auto depth = [](GameObject* go) { return go->AddComponent<TouchSink>()->depth; };
    const float da = depth(a), db = depth(b), da0 = depth(a0), da1 = depth(a1), da1x = depth(a1x);
    // Canvas (index 0) weighs 1, its children 0.05 per index step, theirs 0.0025.
    EXPECT_FLOAT_EQ(da, (1 + 0.05f * 1) * 1000);
    // The first child gives 1050 and the second 1100. Children of the first add 2.5 per step, so
    // a0 is at 1052.5 and a1 at 1055, still well below b.
    EXPECT_FLOAT_EQ(db, (1 + 0.05f * 2) * 1000);
    EXPECT_LT(da, da0);
    EXPECT_LT(da0, da1);
    EXPECT_LT(da1, da1x);
    EXPECT_LT(da1x, db) << "a later sibling's subtree is in front of an earlier one's";
}

TEST_F(TouchProviderTest, FrontMostAcceptingAreaWinsAndOthersAreNotOffered) {
    auto* back = Element("back", {0, 0}, {300, 300})->AddComponent<Recorder>();
    auto* front = Element("front", {0, 0}, {300, 300})->AddComponent<Recorder>();
    Tap({0, 0});
    // A tap is a press and a release, and the recorder accepts both.
    EXPECT_EQ(front->events.size(), 2u);
    EXPECT_TRUE(back->events.empty());
    // The base Build recomputes the depth on every touch frame: reordering counts at once.
    back->transform().SetAsLastSibling();
    Tap({0, 0});
    EXPECT_EQ(back->events.size(), 2u);
    EXPECT_EQ(front->events.size(), 2u);
}

TEST_F(TouchProviderTest, NoTouchReadsNone) {
    Element("sink", {0, 0}, {1080, 1920})->AddComponent<TouchSink>();
    Step(5);
    // The sink covers the whole panel and would take any touch, so an empty result means that
    // nothing was offered.
    EXPECT_EQ(TouchProvider::Active(), nullptr);
    EXPECT_EQ(TouchProvider::touchEvent(), TouchEvent::None);
}

TEST_F(TouchProviderTest, AnAreaSkippingRegistrationAfterInitIsNeverOffered) {
    Step();  // the dispatcher is initialised
    auto* late = Element("late", {0, 0}, {1080, 1920})->AddComponent<Unregistered>();
    Tap({0, 0});
    // This area would accept any point, so a count of zero means it is unknown to the dispatcher,
    // not that the tap missed.
    EXPECT_EQ(late->offered, 0);
}

TEST_F(TouchProviderTest, InitCollectsAreasThatSkipRegistration) {
    // Built before the dispatcher's first frame: Init finds it, active or not.
    auto* early = Element("early", {0, 0}, {1080, 1920})->AddComponent<Unregistered>();
    Step();
    Tap({0, 0});
    EXPECT_EQ(early->offered, 2);
}

TEST_F(TouchProviderTest, NotResponsiveKeepsTheActiveArea) {
    auto* area = Element("a", {0, 0}, {100, 100})->AddComponent<TouchSink>();
    const Vector2 p = Screen({0, 0});
    Play(InputScript().Press(next(), p.x, p.y).Release(next() + 1, p.x, p.y));
    Step();
    // Switched off between press and release. The release frame and the empty ones after it are
    // then not handled, so the active area is not cleared either.
    TouchProvider::SetResponsive(false);
    Step(3);
    EXPECT_EQ(TouchProvider::Active(), area);
}

TEST_F(TouchProviderTest, GuardDimsWhenEnabledAndClearsWhenDisabled) {
    GameObject* go = Element("guard", {0, 0}, {1080, 1920});
    auto* image = go->AddComponent<UI::Image>();
    // Kept inactive while it is wired, so that the guard is first enabled with its overlay and
    // dimming already set.
    go->SetActive(false);
    auto* guard = go->AddComponent<TouchGuard>();
    guard->overlay = image;
    guard->dimming = 0.6f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    Step(9);  // 0.3 s
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
    EXPECT_EQ(image->color.r, 0);
    Tap({0, 0});
    EXPECT_EQ(TouchProvider::Active(), guard);
    guard->SetEnabled(false);
    // Disabling jumps to 0.5 whatever the dimming was, here 0.6, and the fade to clear starts from
    // there.
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    Step(9);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

TEST_F(TouchProviderTest, AreasCollectedByInitRankByTheirPlace) {
    // A button that only Init finds, drawn in front of a shield: it is offered the touch first.
    GameObject* back = Element("back", {0, 0}, {1080, 1920});
    // Comes after back among the siblings, so whatever is under it ranks before the shield under
    // back.
    GameObject* front = Element("front", {0, 0}, {1080, 1920});
    GameObject* go = Element("button", {0, 0}, {300, 120}, front);
    auto* face = Element("face", {0, 0}, {300, 120}, go)->AddComponent<UI::Image>();
    auto* button = go->AddComponent<UnregisteredButton>();
    button->top = face;
    int presses = 0;
    button->OnButtonPress.Wire([&] { ++presses; });
    // The shield's registration runs Init, which finds the button.
    auto* shield = Element("shield", {0, 0}, {1080, 1920}, back)->AddComponent<TouchSink>();
    // The button's Build does not set a depth, so the ranking has to come from Init itself. Left
    // without one, the button could be offered the touch after the shield, which covers the whole
    // panel.
    EXPECT_GT(button->depth, shield->depth);
    Tap({0, 0});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(TouchProvider::Active(), button);
    // 400 above the centre is outside the face, which is 120 high, so the button declines and the
    // shield behind it takes the touch.
    Tap({0, 400});
    EXPECT_EQ(TouchProvider::Active(), shield);
}
