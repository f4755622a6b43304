#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/ui/UiFixture.h"
#include "ui/JoystickUI.h"
#include "ui/UI.h"

using namespace Racer;

using namespace Platform;

namespace {

class JoystickUITest : public UiFixture {
protected:
    // A joystick whose ring sits on the root panel, with the knob inside the ring; the panel
    // carries the root UI unless `withRoot` is false.
    JoystickUI* Make(bool withRoot = true) {
        JoystickUI* j = nullptr;
        world.Instantiate([&] {
            GameObject* go = Element("Joystick", {0, 0}, {0, 0});
            ring = Element("Circle", {0, 0}, {200, 200}, go)->AddComponent<Platform::UI::Image>();
            knob = Element("Indicator", {0, 0}, {80, 80}, &ring->gameObject())->AddComponent<Platform::UI::Image>();
            j = go->AddComponent<JoystickUI>();
            j->circle = ring;
            j->indicator = knob;
            return go;
        });
        if (withRoot) root->AddComponent<Racer::UI>();
        return j;
    }
    Vector2 RingPos() { return ring->rectTransform().anchoredPosition; }
    Vector2 KnobPos() { return knob->rectTransform().anchoredPosition; }
    bool Shown() const { return ring->enabled() && knob->enabled(); }
    bool Hidden() const { return !ring->enabled() && !knob->enabled(); }
    Platform::UI::Image *ring = nullptr, *knob = nullptr;
};

}  // namespace

TEST_F(JoystickUITest, KnobStopsAtFiftyThenTheRingDrifts) {
    struct Case {
        Vector2 displacement;
        Vector2 circle, indicator;
    };
    // d = displacement / 2; the knob is d up to length 50; the ring moves by the rest over
    // k = |d|^2 / 10000 + 1.
    const Case table[] = {
        {{0, 0}, {0, 0}, {0, 0}},
        {{60, -80}, {0, 0}, {30, -40}},             // |d| = 50: the knob at the rim, the ring still
        {{300, 0}, {100 / 3.25f, 0}, {50, 0}},      // |d| = 150, k = 3.25
        {{0, -1000}, {0, -450 / 26.0f}, {0, -50}},  // |d| = 500, k = 26
        {{-600, 800}, {-270 / 26.0f, 360 / 26.0f}, {-30, 40}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.displacement.x << "," << c.displacement.y);
        const JoystickUI::Placement p = JoystickUI::Place({10, 20}, c.displacement);
        EXPECT_NEAR(p.circle.x, 10 + c.circle.x, 1e-4f);
        EXPECT_NEAR(p.circle.y, 20 + c.circle.y, 1e-4f);
        EXPECT_NEAR(p.indicator.x, c.indicator.x, 1e-4f);
        EXPECT_NEAR(p.indicator.y, c.indicator.y, 1e-4f);
    }
}

TEST_F(JoystickUITest, ShownUnderTheFingerOnlyWhileTouching) {
    // A half-size screen: panel units are two pixels, so screen points must be converted.
    Screen::SetSize(540, 960);
    Make();
    Step();
    ring->SetEnabled(false);
    knob->SetEnabled(false);
    const long long f = next();
    // Press 100 px right of and 50 px below the screen centre, drag 40 px right, release.
    Play(InputScript().Press(f, 370, 430).Move(f + 1, 410, 430).Release(f + 2, 410, 430));
    Step();
    EXPECT_TRUE(Shown()) << "on the press";
    EXPECT_EQ(RingPos(), Vector2(200, -100)) << "the press point in the root panel's units";
    EXPECT_EQ(KnobPos(), Vector2(0, 0));
    Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(RingPos(), Vector2(200, -100)) << "a short drag leaves the ring";
    EXPECT_EQ(KnobPos(), Vector2(20, 0));
    Step();
    EXPECT_TRUE(Hidden()) << "on the release";
    Step();
    EXPECT_TRUE(Hidden());
}

TEST_F(JoystickUITest, DisablingHidesIt) {
    JoystickUI* j = Make();
    const long long f = next();
    Play(InputScript().Press(f, 540, 960));
    Step();
    ASSERT_TRUE(Shown());
    j->SetEnabled(false);
    EXPECT_TRUE(Hidden());
}

TEST_F(JoystickUITest, WithoutARootUIItUsesItsParentAndSaysSo) {
    LogCapture log;
    Make(false);
    const long long f = next();
    Play(InputScript().Press(f, 640, 900));
    Step(2);
    EXPECT_EQ(log.Count("no root UI"), 1) << "said once";
    // The ring's parent is centred on the panel at scale 1.
    EXPECT_EQ(RingPos(), Vector2(100, -60));
}
