/*
 * Checks two ways of moving a hint around the place where it was put. TouchMovement swings between
 * that place and a point 100 right and 50 up, restarting whenever it is enabled, while
 * TapHoldMovement adds the values of two curves to it. Elements get their position before the
 * component is added, since that position is the base of the motion. Frames last 1/30 s, which
 * turns the frame counts in the tables into seconds.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Time.h"
#include "tests/ui/UiFixture.h"
#include "ui/TapHoldMovement.h"
#include "ui/TouchMovement.h"

using namespace Racer;

using namespace Platform;

namespace {

class HintMovementTest : public UiFixture {
protected:
    template <class T>
    T* Make(Vector2 at) {
        T* m = nullptr;
        world.Instantiate([&] {
            GameObject* go = Element("Hint", at, {50, 50});
            m = go->AddComponent<T>();
            return go;
        });
        return m;
    }
    static Vector2 Pos(Behaviour* b) { return b->GetComponent<UI::RectTransform>()->anchoredPosition; }
    static void ExpectNear(Vector2 got, Vector2 want, float tolerance) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
    }
};

}  // namespace

TEST_F(HintMovementTest, TouchMovementBobsAlongItsRange) {
    struct Case {
        float speed, phase;
        int frames;  // 30 a second
        float k;     // share of the range travelled
    };
    // The shares agree with the square of sin(pi * speed * seconds + phase). Five frames are 1/6
    // s, an angle of 30 degrees, and 0.5 squared is 0.25. A phase of a quarter turn swaps the near
    // and far ends.
    const Case table[] = {
        {1, 0, 15, 1}, {1, 0, 30, 0},    {1, 0, 5, 0.25f},    {1, 0, 45, 1},  // at rest once a second
        {2, 0, 15, 0}, {0.5f, 0, 30, 1}, {1, 1.5708f, 30, 1}, {1, 1.5708f, 15, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.phase << " " << c.frames);
        // Each row starts with the scene clock at zero, whatever the rows before it used up.
        world.time().sceneLoadTime = world.time().time;
        auto* m = Make<TouchMovement>({10, 20});
        m->speed = c.speed;
        m->phase = c.phase;
        Step(c.frames);
        ExpectNear(Pos(m), Vector2(10, 20) + Vector2(100, 50) * c.k, 0.01f);
        world.DestroyImmediate(&m->gameObject());
    }
}

TEST_F(HintMovementTest, TouchMovementRestartsWhenEnabledAgain) {
    Step(4);  // made some time into the scene
    auto* m = Make<TouchMovement>({-30, 0});
    // After a third of a second the hint is three quarters of the way out, at about (45, 37.5), so
    // it is disabled well away from both ends.
    Step(10);
    m->SetEnabled(false);
    // Time spent disabled must not count towards the motion after enabling.
    Step(7);
    const Vector2 left = Pos(m);
    EXPECT_NE(left, Vector2(-30, 0)) << "it rests where it was while disabled";
    m->SetEnabled(true);
    Step(15);
    // Half a second after enabling: the far end.
    ExpectNear(Pos(m), Vector2(70, 50), 0.01f);
    // If enabling took the current position as the new base, both ends would be shifted by the 75
    // by 37.5 left over from the first run.
    Step(15);
    // And back at its own place, not where it was left.
    ExpectNear(Pos(m), Vector2(-30, 0), 0.01f);
}

TEST_F(HintMovementTest, TapHoldMovementFollowsItsCurvesOverGameTime) {
    struct Case {
        float speed, timeScale;
        int frames;
        float u;  // the expected place on the curves
    };
    // The place is the fraction of speed times scaled time. Speed 2 for 20 frames gives 1.333 and
    // wraps to 1/3; speed -1 for 9 frames gives -0.3 and wraps to 0.7.
    const Case table[] = {
        {1, 1, 15, 0.5f},       {1, 1, 45, 0.5f}, {2, 1, 20, 1.0f / 3},  // wraps past 1
        {-1, 1, 9, 0.7f},                                                // runs backwards, wrapped into 0..1
        {1, 0.5f, 30, 0.5f},                                             // scaled game time
        {0.5f, 0.5f, 60, 0.5f},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.speed << " x" << c.timeScale << " " << c.frames);
        // A world of its own, so game time starts at 0 for every case.
        World w;
        Time::SetTimeScale(c.timeScale);
        GameObject* go = w.CreateObject("Hint");
        go->AddComponent<UI::RectTransform>()->anchoredPosition = {5, 5};
        auto* m = go->AddComponent<TapHoldMovement>();
        m->speed = c.speed;
        // One curve is linear and the other squared with a negative sign, so mixing up the axes
        // would show: u = 0.5 gives 50 across and -10 down.
        m->horizontal = [](float u) { return 100 * u; };
        m->vertical = [](float u) { return -40 * u * u; };
        for (int i = 0; i < c.frames; ++i) w.Step(dt);
        // The component's time is scaled game time that is neither wrapped nor multiplied by
        // speed; 45 frames give 1.5.
        EXPECT_NEAR(m->t, c.frames * dt * c.timeScale, 1e-4f);
        EXPECT_NEAR(m->dx, 100 * c.u, 0.01f);
        EXPECT_NEAR(m->dy, -40 * c.u * c.u, 0.01f);
        ExpectNear(Pos(m), Vector2(5 + m->dx, 5 + m->dy), 1e-4f);
    }
}

TEST_F(HintMovementTest, TapHoldMovementWithoutACurveStaysOnThatAxis) {
    auto* m = Make<TapHoldMovement>({5, 7});
    // The curve starts at 10, not 0, and is added in full: after 6 frames u is 0.2, so x is 5 +
    // 10.2. The vertical curve is left unset, which must count as no offset.
    m->horizontal = [](float u) { return 10 + u; };
    Step(6);
    EXPECT_EQ(m->dy, 0);
    EXPECT_NEAR(Pos(m).x, 5 + 10 + 0.2f, 1e-4f);
    EXPECT_EQ(Pos(m).y, 7);
}
