/*
 * Checks the entrance animation of a UI element: the pose it hides in, the random wait, the motion
 * and the pose it ends in. Expand works on the scale and FromLeft on the position, while the
 * remaining types tested leave both alone. Elements are created with their type and enabled state
 * already set, then toggled and stepped frame by frame. The wait comes from the shared random
 * generator, so a test either seeds it or steps past the longest wait, 0.2 s or 6 frames.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Random.h"
#include "tests/ui/UiFixture.h"
#include "ui/Appear.h"

using namespace Racer;

using namespace Platform;

namespace {

class AppearTest : public UiFixture {
protected:
    // An element 200 x 80 at `at` with an Appear of `type`, created enabled or disabled.
    Appear* Make(Appear::Type type, bool enabled, Vector2 at = {30, 40}) {
        Appear* a = nullptr;
        world.Instantiate([&] {
            GameObject* go = Element("Panel", at, {200, 80});
            a = go->AddComponent<Appear>();
            // Both settings are made inside the callback because the pose right after creation
            // depends on them.
            a->type = type;
            a->SetEnabled(enabled);
            return go;
        });
        return a;
    }
    static Vector3 Scale(Appear* a) { return a->transform().localScale; }
    static Vector2 Pos(Appear* a) { return a->t->anchoredPosition; }
    // Long enough for the longest delay and either animation.
    void Settle() { Step(30); }
};

}  // namespace

TEST_F(AppearTest, StartsHiddenOnlyWhenCreatedDisabled) {
    struct Case {
        Appear::Type type;
        bool enabled;
        Vector3 scale;
        Vector2 pos;
    };
    // The poses are read before any frame runs. An element created enabled stands at rest at once,
    // and one created disabled hides only if its type has a motion.
    const Case table[] = {
        {Appear::Type::Expand, false, {0, 0, 0}, {30, 40}},
        {Appear::Type::FromLeft, false, {1, 1, 1}, {-200, 40}},
        {Appear::Type::Expand, true, {1, 1, 1}, {30, 40}},
        {Appear::Type::FromRight, false, {1, 1, 1}, {30, 40}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Appear* a = Make(c.type, c.enabled);
        // The resting place must be noted before the hidden pose is applied; otherwise FromLeft
        // would take x = -200 as its target.
        EXPECT_EQ(a->targetPos, Vector2(30, 40)) << "the resting place is where it was put";
        EXPECT_EQ(Scale(a), c.scale);
        EXPECT_EQ(Pos(a), c.pos);
    }
}

TEST_F(AppearTest, EachEnableRestartsFromTheHiddenPose) {
    struct Case {
        Appear::Type type;
        Vector3 hiddenScale;
        Vector2 hiddenPos;
    };
    const Case table[] = {
        {Appear::Type::Expand, {0, 0, 0}, {30, 40}},
        {Appear::Type::FromLeft, {1, 1, 1}, {-200, 40}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Appear* a = Make(c.type, false);
        // The second round shows that disabling resets the animation and that it can play again in
        // full.
        for (int round = 0; round < 2; ++round) {
            a->SetEnabled(true);
            Step();
            // A type animates either scale or position and leaves the other at rest, so only both
            // matching together would mean that it has arrived.
            EXPECT_FALSE(Scale(a) == Vector3(1, 1, 1) && Pos(a) == Vector2(30, 40))
                << "still on its way in round " << round;
            Settle();
            EXPECT_EQ(Scale(a), Vector3(1, 1, 1));
            EXPECT_EQ(Pos(a), Vector2(30, 40));
            a->SetEnabled(false);
            // Disabling puts the element back in its hidden pose at once, without a frame in
            // between.
            EXPECT_EQ(Scale(a), c.hiddenScale);
            EXPECT_EQ(Pos(a), c.hiddenPos);
        }
    }
}

TEST_F(AppearTest, DisablingMidwayStopsTheAnimation) {
    const Appear::Type types[] = {Appear::Type::Expand, Appear::Type::FromLeft};
    for (Appear::Type type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        Appear* a = Make(type, false);
        const Vector3 hiddenScale = Scale(a);
        const Vector2 hiddenPos = Pos(a);
        a->SetEnabled(true);
        Step(8);  // past the longest delay, in the middle of the motion
        a->SetEnabled(false);
        // These frames would be enough to finish the motion if it were still running.
        Settle();
        EXPECT_EQ(Scale(a), hiddenScale) << "nothing moves it out of its hidden pose";
        EXPECT_EQ(Pos(a), hiddenPos);
    }
}

TEST_F(AppearTest, StartDelayIsADrawOverFive) {
    // The delay is the generator's next draw / 5; take the draw, then replay it.
    const int seed = 11;
    Random::InitState(seed);
    const float delay = Random::value() / 5;
    ASSERT_GT(delay, 3 * dt) << "pick a seed with a delay of a few frames";
    // The element is made before the generator is seeded again, so nothing drawn during creation
    // can shift the draw used by enabling.
    Appear* a = Make(Appear::Type::FromLeft, false);
    Random::InitState(seed);
    a->SetEnabled(true);
    float elapsed = 0;
    // The test looks one frame ahead, so each check falls before the delay ends. With a delay of
    // 0.15 s it waits 4 frames, up to 0.133 s.
    while (elapsed + dt < delay) {
        Step();
        elapsed += dt;
        EXPECT_EQ(Pos(a).x, -200) << "waiting at " << elapsed;
    }
    // The first of these frames crosses the delay and the second leaves time for visible motion.
    Step(2);
    EXPECT_GT(Pos(a).x, -200) << "moving once the delay is over";
}

TEST_F(AppearTest, ElementsEnabledTogetherDoNotMoveInStep) {
    Random::InitState(5);
    // Same type and same place, so only their separate delays can tell the two apart.
    Appear* a = Make(Appear::Type::Expand, false, {0, 0});
    Appear* b = Make(Appear::Type::Expand, false, {0, 0});
    a->SetEnabled(true);
    b->SetEnabled(true);
    bool apart = false;
    for (int i = 0; i < 10; ++i) {
        Step();
        // One differing frame is enough, as both end at the same scale.
        apart = apart || Scale(a) != Scale(b);
    }
    EXPECT_TRUE(apart);
}

TEST_F(AppearTest, TypesWithoutMotionKeepTheirPose) {
    const Appear::Type types[] = {Appear::Type::FromRight, Appear::Type::FromUp, Appear::Type::FromDown};
    for (Appear::Type type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        Appear* a = Make(type, true);
        // A scale of 0.5 is neither the hidden 0 nor the full 1, so any write by the animation
        // would show.
        a->transform().localScale = Vector3(0.5f, 0.5f, 1);
        a->SetEnabled(false);
        a->SetEnabled(true);
        Settle();
        EXPECT_EQ(Scale(a), Vector3(0.5f, 0.5f, 1));
        EXPECT_EQ(Pos(a), Vector2(30, 40));
    }
}
