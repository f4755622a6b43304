/*
 * Checks the tween engine by starting tweens on Transforms, on a component with a colour or on
 * plain getter and setter pairs, stepping a World by hand and reading the values back. The
 * factories return a TweenHandle, which sets ease, delay, loops and callbacks and can still be
 * queried after its tween has ended. Tweens play only when the World steps, so a test changes
 * values between steps to see what the tween reads and writes. Without SetEase the move, scale and
 * rotate tweens follow OutQuad; Linear is set where a test wants values in proportion to time.
 * Values on the way are mostly compared within a tolerance, ends mostly exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenFixture.h"

using namespace Platform;

namespace {

// Steps after which a tween that has not ended fails its test rather than spin until the
// suite's timeout.
constexpr int kFrameCap = 100000;

using TweenTesting::Swatch;

// Compares axis by axis with an absolute tolerance, for values that went through easing or a
// parent's transform and so carry rounding.
void ExpectVec(const Vector3& got, const Vector3& want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// For unit quaternions this is 1 - cos(half the angle between them), so 0 means the same rotation.
// The absolute value is needed because q and -q turn an object alike. A limit of 1e-6 allows about
// 0.16 degrees.
float QuatDistance(const Quaternion& a, const Quaternion& b) {
    return 1.0f - std::fabs(glm::dot(a, b));
}

// The fixed seed restarts Random before each test, so the shakes, whose limits are checked below,
// do not change from run to run.
class TweenTest : public TweenTesting::Fixture {
protected:
    TweenTest() : Fixture(1234) {}
};

}  // namespace

// ---------------------------------------------------------------- transforms

TEST_F(TweenTest, TransformTweensPassTheEasedMiddleAndEndExactly) {
    // One row per factory: make starts a one-second tween and read fetches the property it drives.
    // The start column is not applied to the object; it has to agree with the pose the loop below
    // gives it, which is position (1, 2, 3) with default scale and rotation.
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform&)> make;
        std::function<Vector3(Transform&)> read;
        Vector3 start, end;
    };
    const Case cases[] = {
        {"Move",
         [](Transform& t) {
             return Tweens::Move(t, {3.3f, -1.7f, 0.1f}, 1);
         },
         [](Transform& t) { return t.position(); },
         {1, 2, 3},
         {3.3f, -1.7f, 0.1f}},
        {"LocalMove",
         [](Transform& t) {
             return Tweens::LocalMove(t, {-0.7f, 0.3f, 9.1f}, 1);
         },
         [](Transform& t) { return t.localPosition; },
         {1, 2, 3},
         {-0.7f, 0.3f, 9.1f}},
        {"LocalMoveY",
         [](Transform& t) { return Tweens::LocalMoveY(t, 0.7f, 1); },
         [](Transform& t) { return t.localPosition; },
         {1, 2, 3},
         {1, 0.7f, 3}},
        {"MoveZ",
         [](Transform& t) { return Tweens::MoveZ(t, -4.1f, 1); },
         [](Transform& t) { return t.position(); },
         {1, 2, 3},
         {1, 2, -4.1f}},
        {"Scale",
         [](Transform& t) { return Tweens::Scale(t, 0.3f, 1); },
         [](Transform& t) { return t.localScale; },
         {1, 1, 1},
         {0.3f, 0.3f, 0.3f}},
        {"ScaleVector",
         [](Transform& t) { return Tweens::Scale(t, Vector3(1, 0.1f, 2.2f), 1); },
         [](Transform& t) { return t.localScale; },
         {1, 1, 1},
         {1, 0.1f, 2.2f}},
        {"LocalRotate",
         [](Transform& t) {
             // Half way the eased angle is 90 x 0.75 = 67.5 degrees. The reader below goes through
             // DeltaAngle so that an Euler angle just under 360 counts as a small negative one.
             return Tweens::LocalRotate(t, {0, 0, 90}, 1);
         },
         [](Transform& t) { return Vector3(0, 0, Math3D::DeltaAngle(0, t.localEulerAngles().z)); },
         {0, 0, 0},
         {0, 0, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name);
        // Must come before make: the tweens run from the value the object has, and the rows for
        // moves expect (1, 2, 3). The object has no parent, so its local and world positions
        // agree.
        t.localPosition = {1, 2, 3};
        TweenHandle h = c.make(t);
        EXPECT_EQ(h.target(), &t);
        // Eight steps of 0.0625 s bring the tween to 0.5 s. For Move, x should then be 1 + (3.3 -
        // 1) x 0.75 = 2.725.
        Run(0.5f);
        ExpectVec(c.read(t), c.start + (c.end - c.start) * 0.75f, 1e-4f);  // OutQuad(0.5) = 0.75
        EXPECT_TRUE(h.IsActive());
        Run(0.5f);
        EXPECT_FALSE(h.IsActive());
        EXPECT_TRUE(h.IsComplete());
        // The last update has to write the end value itself. Ends such as 3.3 and -1.7 have no
        // exact binary form, so start + (end - start) could miss them by a bit. The rotation is
        // compared as a quaternion because reading Euler angles back rounds.
        if (std::string(c.name) != "LocalRotate") {
            const Vector3 got = c.read(t);
            EXPECT_EQ(got.x, c.end.x);
            EXPECT_EQ(got.y, c.end.y);
            EXPECT_EQ(got.z, c.end.z);
        } else {
            EXPECT_EQ(t.localRotation, Math3D::Euler(0, 0, 90));
        }
    }
}

TEST_F(TweenTest, MoveWorksInWorldSpaceUnderAParent) {
    Transform& parent = Make("parent");
    parent.localPosition = {10, 0, 0};
    parent.localScale = {2, 2, 2};
    parent.localRotation = Math3D::Euler(0, 90, 0);
    Transform& child = GameObject::Create("child", &parent)->transform();
    // The end lies (-6, 5, 6) from the parent in world space, which the parent's rotation and
    // scale of 2 turn into quite a different local position. Writing the end straight into
    // localPosition would fail here.
    Tweens::Move(child, {4, 5, 6}, 0.5f);
    Run(0.5f);
    ExpectVec(child.position(), {4, 5, 6}, 1e-4f);
}

TEST_F(TweenTest, RotateTurnsTheShortWay) {
    Transform& t = Make();
    t.localRotation = Math3D::Euler(0, 350, 0);
    Tweens::LocalRotate(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
    Run(0.5f);
    // Half way from 350 to 370 (= 10) is 0, not 180.
    EXPECT_LT(QuatDistance(t.localRotation, Math3D::Identity()), 1e-6f);
    Run(0.5f);
    EXPECT_LT(QuatDistance(t.localRotation, Math3D::Euler(0, 10, 0)), 1e-7f);
}

TEST_F(TweenTest, SingleAxisTweenLeavesOtherAxesToOthers) {
    Transform& t = Make();
    Tweens::LocalMoveY(t, 4, 1).SetEase(Ease::Linear);
    Run(0.5f);
    t.localPosition.x = 7;  // someone else moves x meanwhile
    Run(0.5f);
    // The 7 survives only if the updates write y alone; writing the whole vector from the stored
    // start would put x back to 0.
    ExpectVec(t.localPosition, {7, 4, 0});
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = Make();
    t.localPosition = {1, 1, 1};
    // SetRelative comes after the tween is made but before its first frame, and still counts. Read
    // as an absolute end, the vector would give (0, 2, 0).
    Tweens::LocalMove(t, {0, 2, 0}, 0.5f).SetRelative();
    Run(0.5f);
    ExpectVec(t.localPosition, {1, 3, 1});
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartIsReadWhenItEnds) {
    Transform& t = Make();
    TweenHandle h = Tweens::LocalMoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(t.localPosition.x, 0);
    EXPECT_TRUE(h.IsPlaying());
    t.localPosition.x = 2;  // moved during the delay: the tween starts from here
    // This uses up the delay exactly, so nothing has played yet. Elapsed leaves the delay out and
    // is still 0.
    Run(0.25f);
    EXPECT_EQ(t.localPosition.x, 2);
    EXPECT_EQ(h.Elapsed(), 0);
    // The end stays at 10 although the start has moved to 2, so a quarter of the way is 2 + 8 x
    // 0.25 = 4.
    world.Step(0.25f);
    EXPECT_NEAR(t.localPosition.x, 2 + 8 * 0.25f, 1e-5f);
    // A frame longer than the rest of the delay plays the remainder at once.
    Transform& u = Make();
    Tweens::LocalMoveX(u, 1, 1).SetDelay(0.125f).SetEase(Ease::Linear);
    // Of the 0.25 s, 0.125 go to the delay and 0.125 to the tween, which covers one unit in a
    // second.
    world.Step(0.25f);
    EXPECT_NEAR(u.localPosition.x, 0.125f, 1e-6f);
}

// ---------------------------------------------------------------- punch, shake, jump

TEST_F(TweenTest, PunchesPeakAtThePunchAndEndAtTheStart) {
    // The offset functions subtract the rest pose that the loop sets, so the two must be changed
    // together. The punch vector gives both the direction to measure along and the expected peak.
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform&)> make;
        std::function<Vector3(Transform&)> offset;  // from the rest pose
        Vector3 punch;
        bool swingsBack;  // two segments (vibrato x duration < 3) only go out and back
    };
    // Vibrato x duration is 10 for the position, 2 x 0.25 = 0.5 for the scale, 16 x 0.36 = 5.76
    // for the rotation and 3 x 0.36 = 1.08 for the short rotation, so only the first and third
    // have enough segments to swing back.
    const Case cases[] = {
        {"position",
         [](Transform& t) {
             return Tweens::PunchPosition(t, {0, 2, 0}, 1, 10, 1);
         },
         [](Transform& t) { return t.localPosition - Vector3(1, 2, 3); },
         {0, 2, 0},
         true},
        {"scale",
         [](Transform& t) {
             return Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 0.25f, 2, 0.5f);
         },
         [](Transform& t) { return t.localScale - Vector3(1); },
         {0.5f, 0.5f, 0},
         false},
        {"rotation",
         [](Transform& t) {
             return Tweens::PunchRotation(t, {0, 0, 10}, 0.36f, 16, 0.75f);
         },
         [](Transform& t) { return Vector3(0, 0, Math3D::DeltaAngle(0, t.localEulerAngles().z)); },
         {0, 0, 10},
         true},
        {"short rotation",
         [](Transform& t) {
             return Tweens::PunchRotation(t, {0, 0, -10}, 0.36f, 3, 0.75f);
         },
         [](Transform& t) { return Vector3(0, 0, Math3D::DeltaAngle(0, t.localEulerAngles().z)); },
         {0, 0, -10},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = Make(c.name);
        t.localPosition = {1, 2, 3};
        t.localRotation = Math3D::Euler(0, 30, 0);
        const Quaternion rest = t.localRotation;
        TweenHandle h = c.make(t).SetEase(Ease::Linear);
        const float dir = glm::length(c.punch);
        float peak = 0, back = 0;
        // The cap is 100000 / 4096, or about 24 s of tween time, while the longest punch here
        // lasts 1 s.
        for (int frame = 0; h.IsActive() && frame < kFrameCap; ++frame) {
            // At 4096 steps a second that first swing gets about 74 samples, enough for the
            // sampled peak to come within the 2% allowed below.
            world.Step(1.0f / 4096);  // the first swing of a 10-segment punch lasts 1/55 of it
            // Projects the offset on the punch direction, so going out is positive whatever the
            // sign of the punch: the rotation by -10 also peaks at +10.
            const float along = glm::dot(c.offset(t), c.punch) / dir;
            peak = std::max(peak, along);
            back = std::min(back, along);
        }
        ASSERT_FALSE(h.IsActive()) << "the tween never ended";
        EXPECT_NEAR(peak, dir, 0.02f * dir);
        if (c.swingsBack) {
            EXPECT_LT(back, -0.1f * dir);  // it swings back past the start...
            EXPECT_GT(back, -dir);         // ...but less than it went out
        } else {
            EXPECT_GT(back, -1e-4f * dir);
        }
        // All three properties are compared exactly, which shows both that the punched one returns
        // to its start without drift and that the other two were not touched.
        EXPECT_EQ(t.localPosition, Vector3(1, 2, 3));
        EXPECT_EQ(t.localScale, Vector3(1));
        EXPECT_EQ(t.localRotation, rest);
    }
}

TEST_F(TweenTest, PunchElasticityLimitsTheBackSwing) {
    // Returns how far x went below its rest at 0, as a positive number. A new object for each call
    // keeps the runs apart.
    auto backSwing = [&](float elasticity) {
        Transform& t = Make();
        TweenHandle h = Tweens::PunchPosition(t, {1, 0, 0}, 1, 4, elasticity).SetEase(Ease::Linear);
        float back = 0;
        for (int frame = 0; h.IsActive() && frame < kFrameCap; ++frame) {
            world.Step(1.0f / 256);
            back = std::min(back, t.localPosition.x);
        }
        // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and this
        // lambda returns a float.
        EXPECT_FALSE(h.IsActive()) << "the tween never ended";
        return -back;
    };
    EXPECT_NEAR(backSwing(0), 0, 1e-6f);
    // Four segments: out by 1, back by 0.75 x elasticity (strength has decayed a quarter), ...
    EXPECT_NEAR(backSwing(0.5f), 0.375f, 0.01f);
    EXPECT_NEAR(backSwing(1), 0.75f, 0.01f);
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndEndAtTheStart) {
    Transform& p = Make("p");
    p.localPosition = {1, 2, 3};
    TweenHandle hp = Tweens::ShakePosition(p, 0.5f, 0.3f, 20, 90, true);
    Transform& r = Make("r");
    // The strength is given per axis here, with y alone set, so x and z should stay at 0.
    TweenHandle hr = Tweens::ShakeRotation(r, 0.36f, Vector3(0, 20, 0), 25, 90, true);
    float maxOffset = 0, maxYaw = 0, otherAxes = 0;
    int signChanges = 0;
    float lastYaw = 0;
    for (int frame = 0; (hp.IsActive() || hr.IsActive()) && frame < kFrameCap; ++frame) {
        world.Step(1.0f / 256);
        maxOffset = std::max(maxOffset, glm::length(p.localPosition - Vector3(1, 2, 3)));
        const Vector3 e = r.localEulerAngles();
        const float yaw = Math3D::DeltaAngle(0, e.y);
        maxYaw = std::max(maxYaw, std::fabs(yaw));
        otherAxes = std::max({otherAxes, std::fabs(Math3D::DeltaAngle(0, e.x)), std::fabs(Math3D::DeltaAngle(0, e.z))});
        // lastYaw keeps the last yaw that was not zero, so a swing that lands on 0 still counts:
        // for 5, 0, -4 the product is 0 at the second sample and -20 at the third, one change.
        if (yaw * lastYaw < 0) ++signChanges;
        if (yaw != 0) lastYaw = yaw;
    }
    ASSERT_FALSE(hp.IsActive() || hr.IsActive()) << "the tween never ended";
    // The lower bounds matter as much as the upper ones: a shake that never moved would pass the
    // limits alone.
    EXPECT_GT(maxOffset, 0.1f);
    EXPECT_LE(maxOffset, 0.3f + 1e-4f);
    EXPECT_GT(maxYaw, 10.0f);
    EXPECT_LE(maxYaw, 20.0f + 1e-3f);
    EXPECT_LT(otherAxes, 1e-3f);  // a yaw shake only yaws
    EXPECT_GE(signChanges, 3);    // it goes to and fro
    EXPECT_EQ(p.localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(r.localRotation, Math3D::Identity());
}

TEST_F(TweenTest, ShakeFadeOutShrinksTheLaterOffsets) {
    Transform& t = Make();
    TweenHandle h = Tweens::ShakePosition(t, 1, 1.0f, 10, 30, true).SetEase(Ease::Linear);
    float early = 0, late = 0;
    for (int frame = 0; h.IsActive() && frame < kFrameCap; ++frame) {
        world.Step(1.0f / 256);
        const float m = glm::length(t.localPosition);
        (h.Elapsed() < 0.25f ? early : late) = std::max(h.Elapsed() < 0.25f ? early : late, m);
    }
    ASSERT_FALSE(h.IsActive()) << "the tween never ended";
    EXPECT_GT(early, 0.8f);
    // The first quarter second is compared with all the rest, so the largest later offset has to
    // have lost at least 15%.
    EXPECT_LT(late, early * 0.85f);
}

TEST_F(TweenTest, JumpHopsToItsHeightAndLandsOnTheEnd) {
    struct Case {
        int jumps;
        Vector3 end;
    };
    for (const Case& c : {Case{1, {0, 0, 0}}, Case{2, {4, 0, -2}}, Case{3, {1, 1, 1}}}) {
        SCOPED_TRACE(c.jumps);
        Transform& t = Make();
        t.localPosition = {0, 0, 0};
        TweenHandle h = Tweens::LocalJump(t, c.end, 0.5f, c.jumps, 0.4f).SetEase(Ease::Linear);
        float peak = -1;
        int landings = 0;
        float prevY = 0, prevDy = 0;
        for (int frame = 0; h.IsActive() && frame < kFrameCap; ++frame) {
            world.Step(1.0f / 512);
            // Takes away the travel towards the end height to leave the hop alone. That travel
            // follows OutQuad even though the tween is set to Linear: with an end height of 1,
            // 0.75 is subtracted at 0.2 s of 0.4. The 0.4 has to match the duration given to
            // LocalJump.
            const float y = t.localPosition.y - c.end.y * Easing::Evaluate(Ease::OutQuad, h.Elapsed() / 0.4f);
            peak = std::max(peak, y);
            const float dy = y - prevY;
            if (prevDy < 0 && dy >= 0) ++landings;  // a bottom between hops
            prevY = y;
            prevDy = dy;
        }
        ASSERT_FALSE(h.IsActive()) << "the tween never ended";
        EXPECT_NEAR(peak, 0.5f, 0.005f);
        // The last landing ends the tween and the loop before the height can rise again, so three
        // jumps show two bottoms.
        EXPECT_EQ(landings, c.jumps - 1);
        EXPECT_EQ(t.localPosition, c.end);
    }
}

// ---------------------------------------------------------------- colours and generic values

TEST_F(TweenTest, FadeTouchesAlphaOnly) {
    auto* s = GameObject::Create("s")->AddComponent<Swatch>();
    s->c = {0.2f, 0.4f, 0.6f, 0};
    TweenHandle h = Tweens::Fade(*s, 1, 1).SetEase(Ease::Linear);
    // The target is the component that holds the colour, not its Transform, and that is the
    // pointer by which Tweens::Complete or Kill would find this tween.
    EXPECT_EQ(h.target(), s);
    Run(0.5f);
    EXPECT_NEAR(s->c.a, 0.5f, 1e-6f);
    s->c.r = 0.9f;  // a colour change while fading survives
    Run(0.5f);
    // Red stays at 0.9 only if the updates take the current colour and change its alpha; a colour
    // stored at the start would bring back 0.2.
    EXPECT_EQ(s->c, Platform::Color(0.9f, 0.4f, 0.6f, 1));
}

TEST_F(TweenTest, ColorTweensEveryChannel) {
    auto* s = GameObject::Create("s")->AddComponent<Swatch>();
    s->c = {0, 0, 0, 0};
    Tweens::Color(*s, {1, 0.5f, 0.25f, 1}, 1).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(s->c.r, 0.5f, 1e-6f);
    EXPECT_NEAR(s->c.g, 0.25f, 1e-6f);
    EXPECT_NEAR(s->c.a, 0.5f, 1e-6f);
    Run(0.5f);
    EXPECT_EQ(s->c, Platform::Color(1, 0.5f, 0.25f, 1));
}

TEST_F(TweenTest, GenericTweensDriveAccessors) {
    float fill = 0.2f;
    Vector2 anchored{0, -300};
    // The accessors refer to locals of this test, so the tweens on them have to end before it
    // returns; the Run calls below see to that.
    TweenHandle f = Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    TweenHandle a = Tweens::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2(0, 100), 0.5f);
    EXPECT_EQ(f.target(), nullptr);
    Run(0.25f);
    // Linear gives 0.2 + 0.8 x 0.5 = 0.6, while the tween beside it, left on the default ease, is
    // already three quarters of the way, at 0.
    EXPECT_NEAR(fill, 0.6f, 1e-6f);
    EXPECT_NEAR(anchored.y, -300 + 400 * 0.75f, 1e-3f);
    Run(0.25f);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(anchored, Vector2(0, 100));
    // A punch of an anchored position comes back to it.
    Tweens::Punch([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2(0, 20), 0.67f, 8, 1);
    Run(0.25f);
    EXPECT_NE(anchored, Vector2(0, 100));
    // The punch lasts 0.67 s, which is no multiple of the step, so its last step overshoots and
    // must still land exactly on the start.
    Run(0.5f);
    EXPECT_EQ(anchored, Vector2(0, 100));
}

TEST_F(TweenTest, GenericTweenWithoutAccessorIsRefusedWithALog) {
    LogCapture log;
    TweenHandle h = Tweens::To(
        std::function<float()>(), [](float) {}, 1.0f, 1);
    // A refused tween gives an empty handle, which tests false and accepts calls without effect,
    // so callers can go on chaining.
    EXPECT_FALSE(h);
    EXPECT_FALSE(h.IsActive());
    h.Kill();  // harmless on an empty handle
    EXPECT_TRUE(log.Contains("needs a getter and a setter"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ThrowingSetterKillsItsTweenWithALog) {
    LogCapture log;
    TweenHandle h = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("no fill"); }, 1.0f, 1);
    world.Step(0.1f);
    // A setter that throws ends its tween at once, unlike a throwing callback, which is only
    // logged.
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.Contains("no fill"));
}

// ---------------------------------------------------------------- loops and time

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    TweenHandle ha = Tweens::LocalMoveX(a, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    TweenHandle hb = Tweens::LocalMoveX(b, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // Duration counts all loops unless told otherwise: 2 x 0.5 = 1.
    EXPECT_EQ(ha.Duration(), 1.0f);
    EXPECT_EQ(ha.Duration(false), 0.5f);
    // A quarter second into the second run both stand at 0.5, one going up and one coming back.
    // Only the next check tells them apart: at 0.4375 of 0.5 s they are at 0.875 and 0.125.
    Run(0.75f);
    EXPECT_NEAR(a.localPosition.x, 0.5f, 1e-6f);  // second run, half way
    EXPECT_NEAR(b.localPosition.x, 0.5f, 1e-6f);  // on the way back
    Run(0.1875f);
    EXPECT_NEAR(a.localPosition.x, 0.875f, 1e-6f);
    EXPECT_NEAR(b.localPosition.x, 0.125f, 1e-6f);
    Run(0.0625f);
    EXPECT_EQ(a.localPosition.x, 1);
    EXPECT_EQ(b.localPosition.x, 0);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hb.IsActive());
}

TEST_F(TweenTest, EndlessLoopsIgnoreCompleteButDieOnKill) {
    Transform& t = Make();
    TweenHandle h = Tweens::LocalMoveX(t, 1, 0.5f).SetLoops(-1);
    Run(2);
    EXPECT_TRUE(h.IsActive());
    // Without a last loop there is no end to jump to, so Complete reports false and leaves the
    // tween running.
    EXPECT_FALSE(h.Complete());
    EXPECT_TRUE(h.Kill());
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ScaledAndUnscaledTimeUnderHalfTimeScale) {
    world.time().timeScale = 0.5f;
    Transform& s = Make("scaled");
    Transform& u = Make("unscaled");
    TweenHandle hs = Tweens::LocalMoveX(s, 1, 1).SetEase(Ease::Linear);
    TweenHandle hu = Tweens::LocalMoveX(u, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    // Run counts unscaled seconds. At half scale the scaled tween has had 0.25 s after this call,
    // 0.5 s after the next and its full second after the last.
    Run(0.5f);
    EXPECT_NEAR(s.localPosition.x, 0.25f, 1e-6f);
    EXPECT_NEAR(u.localPosition.x, 0.5f, 1e-6f);
    Run(0.5f);
    EXPECT_FALSE(hu.IsActive());
    EXPECT_TRUE(hs.IsActive());
    Run(1);
    EXPECT_FALSE(hs.IsActive());
    EXPECT_EQ(s.localPosition.x, 1);
}

TEST_F(TweenTest, PausedTweensHold) {
    Transform& t = Make();
    TweenHandle h = Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear);
    Run(0.25f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    // The paused second must not count, or the 0.75 s played after it would not be exactly what is
    // left.
    Run(1);
    EXPECT_NEAR(t.localPosition.x, 0.25f, 1e-6f);
    h.Play();
    Run(0.75f);
    EXPECT_EQ(t.localPosition.x, 1);
}

// ---------------------------------------------------------------- callbacks, complete, kill

TEST_F(TweenTest, OnCompleteRunsOnceAfterTheLastUpdate) {
    Transform& t = Make();
    std::vector<std::string> calls;
    TweenHandle h = Tweens::LocalMoveX(t, 1, 0.25f)
                        .OnStart([&] { calls.push_back("start"); })
                        .OnUpdate([&] { calls.push_back("update"); })
                        .OnComplete([&] { calls.push_back("complete " + std::to_string(t.localPosition.x)); })
                        .OnKill([&] { calls.push_back("kill"); });
    // The tween takes four steps of 0.0625 s, hence four updates, the last one before the
    // completion. The other four steps and the two calls below find it already ended and must add
    // nothing.
    Run(0.5f);
    h.Complete(true);
    h.Kill(true);
    const std::vector<std::string> want = {
        "start", "update", "update", "update", "update", "complete " + std::to_string(1.0f), "kill"};
    EXPECT_EQ(calls, want);
}

TEST_F(TweenTest, CompleteByTargetJumpsToTheEndWithOrWithoutCallbacks) {
    for (bool withCallbacks : {true, false}) {
        SCOPED_TRACE(withCallbacks);
        Transform& t = Make();
        Transform& other = Make("other");
        int completes = 0;
        TweenHandle a = Tweens::LocalMoveX(t, 5, 1).OnComplete([&] { ++completes; });
        TweenHandle b = Tweens::Scale(t, 2, 1).SetDelay(3).OnComplete([&] { ++completes; });  // still waiting
        TweenHandle c = Tweens::LocalMoveX(other, 5, 1);
        world.Step(0.25f);
        // Two tweens are ended, the one still in its delay included: it goes straight to its end
        // although it has never played.
        EXPECT_EQ(Tweens::Complete(&t, withCallbacks), 2);
        EXPECT_EQ(t.localPosition.x, 5);
        EXPECT_EQ(t.localScale, Vector3(2));
        EXPECT_EQ(completes, withCallbacks ? 2 : 0);
        EXPECT_FALSE(a.IsActive());
        EXPECT_FALSE(b.IsActive());
        EXPECT_TRUE(c.IsActive());
        EXPECT_FALSE(Tweens::IsTweening(&t));
        EXPECT_EQ(Tweens::Complete(&t, withCallbacks), 0);
        // Ends the tween on the other object, so that the second pass does not start with it still
        // running.
        c.Kill();
    }
}

TEST_F(TweenTest, KillStopsWithoutMovingFurther) {
    Transform& t = Make();
    int completes = 0;
    Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Tweens::PunchScale(t, 0.5f, 1);
    Run(0.25f);
    // Both values are caught part way, so jumping to the end or back to the rest pose on Kill
    // would show.
    const Vector3 pos = t.localPosition, scale = t.localScale;
    EXPECT_EQ(Tweens::Kill(&t), 2);
    Run(1);
    EXPECT_EQ(t.localPosition, pos);
    EXPECT_EQ(t.localScale, scale);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Kill with complete finishes first, callbacks included.
    Tweens::LocalMoveX(t, 3, 1).OnComplete([&] { ++completes; });
    EXPECT_EQ(Tweens::Kill(&t, true), 1);
    EXPECT_EQ(t.localPosition.x, 3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, CompletingInsideOnCompleteAndStartingNewTweensIsSafe) {
    // The wallet pattern: finish the running punch (its callback resets state), then punch again.
    Transform& label = Make("label");
    int resets = 0;
    std::function<void()> punch = [&] {
        // Has to come before the new punch: called after it, it would finish that one too, and the
        // new punch would start from a scale still off its rest. On the first call there is
        // nothing to finish.
        Tweens::Complete(&label, true);
        Tweens::PunchScale(label, {0.3f, 0.3f, 0}, 0.25f, 2, 0.5f).SetEase(Ease::OutCubic).OnComplete([&] {
            ++resets;
        });
    };
    punch();
    world.Step(0.0625f);
    punch();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // A tween made in a callback during the frame starts playing on the next one.
    Transform& t = Make("chain");
    TweenHandle second;
    Tweens::LocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tweens::LocalMoveY(t, 1, 0.25f).SetEase(Ease::Linear);
    });
    Run(0.25f);
    ASSERT_TRUE(second.IsActive());
    // The new tween was made while tweens were being played, in the frame that ended the first,
    // and has not moved yet. Half of its 0.25 s then gives 0.5.
    EXPECT_EQ(t.localPosition.y, 0);
    world.Step(0.125f);
    EXPECT_NEAR(t.localPosition.y, 0.5f, 1e-6f);
    Run(0.5f);
    EXPECT_EQ(resets, 2);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    Transform& t = Make();
    int after = 0;
    TweenHandle h =
        Tweens::LocalMoveX(t, 1, 0.25f).OnUpdate([] { throw std::runtime_error("bad update"); }).OnComplete([&] {
            ++after;
        });
    Run(0.25f);
    // Four frames, four throws, four lines: the callback is called again after it has thrown.
    EXPECT_EQ(log.Count("bad update"), 4);
    EXPECT_EQ(t.localPosition.x, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenQuietly) {
    LogCapture log;
    GameObject* go = GameObject::Create("doomed");
    auto* s = go->AddComponent<Swatch>();
    int calls = 0;
    TweenHandle move = Tweens::LocalMoveX(go->transform(), 1, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    TweenHandle fade = Tweens::Fade(*s, 0, 1);
    world.Step(0.25f);
    world.Destroy(go);
    world.Step(0.25f);  // the object goes at the end of this frame
    // The first frame that runs with the object already gone.
    world.Step(0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // OnKill is skipped as well as OnComplete, though a tween that completes runs both.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, TargetCanBeSetForGenericTweens) {
    Transform& owner = Make("owner");
    float v = 0;
    TweenHandle h = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 8.0f, 1).SetTarget(&owner);
    // Finishes before any frame has played. A tween on accessors has no target of its own, so
    // SetTarget is what lets it be found here.
    EXPECT_EQ(Tweens::Complete(&owner), 1);
    EXPECT_EQ(v, 8);
    // Destroying the target ends it too.
    TweenHandle g = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 0.0f, 1).SetTarget(&owner);
    world.Destroy(&owner.gameObject());
    world.Step(0.125f);
    // The owner goes at the end of the first of these frames, so the second is needed to see the
    // tween end.
    world.Step(0.125f);
    EXPECT_FALSE(g.IsActive());
}

TEST_F(TweenTest, TweensDieWithTheirWorld) {
    TweenHandle h;
    {
        // Becomes the current World while it lives, so the object and the tween below belong to it
        // and ActiveCount counts its tweens.
        World inner;
        Transform& t = GameObject::Create("t")->transform();
        h = Tweens::LocalMoveX(t, 1, 1).OnKill([] { FAIL() << "no callbacks during teardown"; });
        inner.Step(0.125f);
        EXPECT_EQ(Tweens::ActiveCount(), 1);
    }
    // The handle outlives the World that played its tween and must still answer.
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);  // the outer World has its own runner
    Transform& t = Make();
    Tweens::LocalMoveX(t, 1, 0.25f);
    Run(0.25f);
    EXPECT_EQ(t.localPosition.x, 1);
}

TEST_F(TweenTest, InvalidDurationFallsBackToZeroWithAWarning) {
    LogCapture log;
    Transform& t = Make();
    Tweens::LocalMoveX(t, 2, std::nanf("")).SetDelay(-1);
    // NaN compares false with everything, so it needs a check of its own. With the duration and
    // the delay both taken as 0, this one step reaches the end.
    world.Step(0.0625f);
    EXPECT_EQ(t.localPosition.x, 2);
    EXPECT_TRUE(log.Contains("invalid duration"));
    EXPECT_TRUE(log.Contains("invalid delay"));
}

TEST_F(TweenTest, DelayTweenIsATimer) {
    int fired = 0;
    TweenHandle h = Tweens::Delay(0.5f).OnComplete([&] { ++fired; });
    // Seven steps of 0.0625 s; the eighth completes the half second.
    Run(0.4375f);
    EXPECT_EQ(fired, 0);
    world.Step(0.0625f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(h.IsActive());
}

namespace {
struct Grower : Behaviour {
    TweenHandle tween;
    void Update() override {
        // An empty handle tests false, so the first Update starts the tween.
        if (!tween) tween = Tweens::Scale(transform(), 2, 0.5f).SetEase(Ease::Linear);
    }
};
}  // namespace

TEST_F(TweenTest, TweenMadeInUpdatePlaysThatFrame) {
    auto* g = GameObject::Create("g")->AddComponent<Grower>();
    // Tweens play after Update within a frame, so the new one gets the whole step: 1 + 0.125 / 0.5
    // = 1.25. One made inside a tween's callback waits for the next frame instead.
    world.Step(0.125f);
    EXPECT_NEAR(g->transform().localScale.x, 1.25f, 1e-6f);
}
