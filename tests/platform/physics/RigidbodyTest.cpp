/*
 * Builds small scenes, steps them a set number of times and compares the motion with values worked
 * out by hand. Each test runs in the fixture's fresh World, which the floor, box and ball helpers
 * reach without being handed it. One call of the stepping helper stands for one fixed step, so
 * expected values are written as a number of steps times dt. Tests of forces and velocities switch
 * gravity off first, so that nothing else alters the speed. Loops over several cases destroy their
 * bodies and run one more step before building the next ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "tests/platform/physics/PhysicsTestUtil.h"

using namespace Platform;
using namespace PhysicsTest;

namespace {
class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // A fixed seed keeps anything that draws random numbers the same from run to run.
        Random::InitState(7);
    }
    // Passing the fixed step as the frame time makes each call advance by one physics step, which
    // the n * dt sums below depend on.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(world.time().fixedDeltaTime);
    }
    float dt() const { return world.time().fixedDeltaTime; }
    World world;
};
}  // namespace

TEST_F(RigidbodyTest, BoxComesToRestOnTriangulatedFloor) {
    Floor(20, 40);
    Rigidbody* box = Box({0.3f, 3, 0.7f}, {2, 1, 4});
    Steps(200);
    // The box is 1 high, so its centre rests at 0.5 above a floor at height 0.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(box->velocity()), 0.05f);
    // The y of the up vector is the cosine of the tilt, so 0.999 allows about 2.6 degrees.
    EXPECT_GT(box->transform().up().y, 0.999f);
}

TEST_F(RigidbodyTest, BoxSlidesAcrossTriangleSeamsWithoutKicks) {
    // One-unit cells: the box crosses dozens of edges and diagonals on its way.
    Floor(80, 80);
    Rigidbody* box = Box({-30, 0.52f, -20}, {2, 1, 4});
    auto ice = std::make_shared<PhysicsMaterial>();
    ice->dynamicFriction = ice->staticFriction = 0;
    // With Minimum the zero here wins over whatever friction the floor has, so a loss of speed can
    // only come from the seams.
    ice->frictionCombine = PhysicsMaterial::Combine::Minimum;
    box->GetComponent<BoxCollider>()->SetMaterial(ice);
    Steps(30);  // settle
    // At a step of 0.02 s the 250 steps last 5 s and carry the box 45 units in x, from -30 to
    // about 15, well past the 10 required below.
    box->SetVelocity({9, 0, 5});
    float maxUp = 0, maxY = 0, maxTilt = 0;
    // Single steps are needed to catch the peaks: a kick that has died down by the end would not
    // show in the final state.
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        maxUp = std::max(maxUp, box->velocity().y);
        maxY = std::max(maxY, box->transform().position().y);
        maxTilt = std::max(maxTilt, 1 - box->transform().up().y);
    }
    EXPECT_GT(box->transform().position().x, 10);  // it really travelled
    // Unsmoothed seams throw the box up by metres per second; smoothed, it never lifts.
    EXPECT_LT(maxUp, 0.05f);
    EXPECT_LT(maxY, 0.505f);
    EXPECT_LT(maxTilt, 1e-3f);
    EXPECT_NEAR(box->velocity().x, 9, 0.05f);  // and loses no speed to them
}

TEST_F(RigidbodyTest, AccelerationIgnoresMassWhileForceDoesNot) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        bool sameVelocity;
    } cases[] = {{ForceMode::Acceleration, true}, {ForceMode::Force, false}};
    for (const Case& c : cases) {
        Rigidbody* light = Box({0, 10, 0}, {1, 1, 1}, 1);
        Rigidbody* heavy = Box({5, 10, 0}, {1, 1, 1}, 5);
        // The force is added anew before each step because it acts for that step only. If it
        // stayed on, the speed would exceed the 2 * 10 * dt expected below.
        for (int i = 0; i < 10; ++i) {
            light->AddForce({2, 0, 0}, c.mode);
            heavy->AddForce({2, 0, 0}, c.mode);
            Steps(1);
        }
        const float vl = light->velocity().x, vh = heavy->velocity().x;
        // The light box has mass 1, so both modes must give it the same speed; only the heavy one,
        // with mass 5, tells them apart.
        EXPECT_NEAR(vl, 2 * 10 * dt(), 1e-3f) << static_cast<int>(c.mode);
        if (c.sameVelocity)
            EXPECT_NEAR(vh, vl, 1e-4f);
        else
            EXPECT_NEAR(vh, vl / 5, 1e-4f);
        Destroy(&light->gameObject());
        Destroy(&heavy->gameObject());
        // The next case places its boxes at the same spots, so this step runs between destroying
        // the old pair and creating the new one.
        Steps(1);
    }
}

TEST_F(RigidbodyTest, VelocityChangeIgnoresMassImpulseDividesByIt) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        // A push of 3 on mass 2 gives 3 as a velocity change and 3 / 2 = 1.5 as an impulse.
        float expected;
    } cases[] = {{ForceMode::VelocityChange, 3}, {ForceMode::Impulse, 1.5f}};
    for (const Case& c : cases) {
        Rigidbody* rb = Box({0, 10, 0}, {1, 1, 1}, 2);
        rb->AddForce({0, 0, 3}, c.mode);
        // Read before any step: these two modes change the velocity at once instead of waiting for
        // the simulation.
        EXPECT_NEAR(rb->velocity().z, c.expected, 1e-5f);
        Steps(1);
        // Only the default angular drag acts; the linear speed is kept.
        EXPECT_NEAR(rb->velocity().z, c.expected, 1e-5f);
        Destroy(&rb->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ForceAtPositionSpinsUnlessRotationIsFrozen) {
    Physics::SetGravity({0, 0, 0});
    for (bool frozen : {false, true}) {
        Rigidbody* rb = Box({0, 10, 0}, {2, 1, 4}, 1);
        rb->SetFreezeRotation(frozen);
        const Quaternion before = rb->rotation();
        for (int i = 0; i < 5; ++i) {
            // The push along x acts 2 units along z from the centre, a torque of 2 * 10 = 20 about
            // positive y. The impulse below turns the same way, so the two cannot cancel out.
            rb->AddForceAtPosition({10, 0, 0}, rb->position() + Vector3(0, 0, 2));
            rb->AddTorque({0, 3, 0}, ForceMode::Impulse);
            Steps(1);
        }
        if (frozen) {
            EXPECT_LT(glm::length(rb->angularVelocity()), 1e-6f);
            // The rotation is compared as well as the spin, since a body could have turned during
            // the steps and stopped again.
            EXPECT_LT(Math3D::Angle(before, rb->rotation()), 1e-3f);
        } else {
            EXPECT_GT(glm::length(rb->angularVelocity()), 0.5f);
        }
        // 10 N on 1 kg for five steps of 0.02 s gives 1, so 0.5 leaves a wide margin.
        EXPECT_GT(rb->velocity().x, 0.5f);  // the push still moves it
        Destroy(&rb->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, MaxAngularVelocityClamps) {
    Physics::SetGravity({0, 0, 0});
    struct Case {
        float limit;
        // The spin given is 20. A limit of 7 cuts it to 7, a limit of 50 leaves only the default
        // angular drag of 0.05 to act (20 / 1.001, about 19.98), and a limit of 0 stops it.
        float expected;
    } cases[] = {{7, 7}, {50, 20 / (1 + 0.02f * 0.05f)}, {0, 0}};
    for (const Case& c : cases) {
        Rigidbody* rb = Ball({0, 10, 0});
        rb->maxAngularVelocity = c.limit;
        rb->AddTorque({0, 20, 0}, ForceMode::VelocityChange);
        Steps(1);
        // The tolerance also fixes the order of drag and clamp: clamping first would leave 7 /
        // 1.001, about 6.993, and miss 7 by more than 0.001.
        EXPECT_NEAR(glm::length(rb->angularVelocity()), c.expected, 1e-3f) << c.limit;
        Destroy(&rb->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, DragDampsByOneOverOnePlusDtDrag) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* rb = Ball({0, 10, 0});
    rb->drag = 2;
    rb->angularDrag = 5;
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({0, 4, 0});
    Steps(1);
    // With a step of 0.02 s this is 10 / 1.04, about 9.615, and the spin below is 4 / 1.1, about
    // 3.636. An exponential decay would give other numbers.
    EXPECT_NEAR(rb->velocity().x, 10 / (1 + dt() * 2), 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 4 / (1 + dt() * 5), 1e-4f);
    // Nine more steps make ten, and the divisor is applied once in each: 10 / 1.04^10, about
    // 6.756.
    Steps(9);
    EXPECT_NEAR(rb->velocity().x, 10 / std::pow(1 + dt() * 2, 10.0f), 1e-3f);
}

TEST_F(RigidbodyTest, GravityAndUseGravity) {
    Physics::SetGravity({0, -10, 0});
    Rigidbody* falling = Ball({0, 50, 0});
    Rigidbody* floating = Ball({5, 50, 0});
    floating->useGravity = false;
    Steps(10);
    EXPECT_NEAR(falling->velocity().y, -10 * 10 * dt(), 1e-3f);
    // Exact comparison is meant here: a body without gravity must get no contribution at all, not
    // merely a small one.
    EXPECT_EQ(floating->velocity().y, 0);
    EXPECT_EQ(floating->transform().position().y, 50);
}

TEST_F(RigidbodyTest, AutoSimulationOffNeedsManualSimulate) {
    Rigidbody* rb = Ball({0, 50, 0});
    Physics::SetAutoSimulation(false);
    // The world still steps, but with automatic simulation off the bodies must not move.
    Steps(5);
    EXPECT_EQ(rb->transform().position().y, 50);
    Physics::Simulate(0.1f);
    // The transform has to be up to date as soon as Simulate returns, with no world step in
    // between.
    EXPECT_LT(rb->transform().position().y, 50);
    // One step of 0.1 s under the default gravity of 9.81 gives 0.981.
    EXPECT_NEAR(rb->velocity().y, -0.981f, 1e-4f);
}

TEST_F(RigidbodyTest, IgnoredLayersFallThrough) {
    Floor(4, 20, 9);
    Rigidbody* blocked = Box({-3, 2, 0});
    Rigidbody* ghost = Box({3, 2, 0});
    // The layer is changed after the body exists, so the new layer must count for contacts from
    // the next step on.
    ghost->gameObject().layer = 8;
    Physics::IgnoreLayerCollision(8, 9);
    // Asked in the reverse order, because the ignored pair has no direction; the pair 8 and 8
    // stays unaffected.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    Steps(100);
    EXPECT_NEAR(blocked->transform().position().y, 0.5f, 0.05f);
    // Two seconds of free fall cover almost 20 units, so a box that met no floor is far below -5
    // by now.
    EXPECT_LT(ghost->transform().position().y, -5);
}

TEST_F(RigidbodyTest, TransformMovesTeleportAndBodiesWriteBack) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* rb = Ball({0, 0, 0});
    rb->SetVelocity({1, 0, 0});
    Steps(10);
    EXPECT_NEAR(rb->transform().position().x, 10 * dt(), 1e-4f);
    // A transform changed between steps must override the body's own position, which otherwise
    // would be written back over it.
    rb->transform().SetPosition({100, 0, 0});
    Steps(1);
    // The step starts from the new place and adds one dt of motion at speed 1.
    EXPECT_NEAR(rb->position().x, 100 + dt(), 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);  // a teleport keeps the velocity
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodies) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* pusher = Box({0, 0, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* ball = Ball({1.2f, 0, 0}, 0.5f);
    for (int i = 0; i < 25; ++i) {
        // The target is taken from the place the last step left, so 25 moves add up to 2.5 only if
        // each step carries its move out in full.
        pusher->MovePosition(pusher->position() + Vector3(0.1f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 2.5f, 1e-4f);
    EXPECT_GT(ball->transform().position().x, 2.9f);
    // The ball must be left with speed, which shows that the pusher hits it as a moving body
    // rather than just shoving it out of an overlap.
    EXPECT_GT(ball->velocity().x, 1);
}

TEST_F(RigidbodyTest, CompoundOfChildCollidersMovesAsOne) {
    auto* root = GameObject::Create("Car");
    root->transform().SetPosition({0, 5, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    auto* child = GameObject::Create("Nose", &root->transform());
    child->transform().localPosition = {0, 0, 2};
    child->AddComponent<BoxCollider>();
    root->AddComponent<BoxCollider>();
    EXPECT_EQ(child->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    // Centre of mass between the two equal boxes.
    EXPECT_NEAR(rb->centerOfMass().z, 1, 1e-5f);
    RaycastHit hit;
    // The ray comes from z 10 towards the child, whose near face is at 2.5, hence the distance of
    // 7.5.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 10}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.collider.get(), child->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody.get(), rb);
    // The transform of a hit is that of the body, while its game object is the one that holds the
    // collider, so the two differ for a compound.
    EXPECT_EQ(hit.transform(), &root->transform());
    EXPECT_EQ(hit.gameObject(), child);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    Steps(10);
    EXPECT_LT(root->transform().position().y, 5);
    EXPECT_NEAR(child->transform().position().y, root->transform().position().y, 1e-5f);
}

TEST_F(RigidbodyTest, CenterOfMassChangesHowAForceTurns) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* rb = Box({0, 0, 0}, {1, 1, 1});
    rb->SetCenterOfMass({0, 0, 1});
    EXPECT_NEAR(rb->worldCenterOfMass().z, 1, 1e-5f);
    // A push through the object's origin is off the centre of mass now.
    rb->AddForceAtPosition({1, 0, 0}, {0, 0, 0}, ForceMode::Impulse);
    EXPECT_GT(glm::length(rb->angularVelocity()), 0.1f);
    // A spin adds no velocity at the centre of mass, so the impulse of 1 shows there undisturbed.
    EXPECT_NEAR(rb->GetPointVelocity(rb->worldCenterOfMass()).x, 1, 1e-5f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
    Floor(4, 20);
    Rigidbody* rb = Box({0, 0.5f, 0});
    // The box starts at its resting height, so the steps serve only to let it fall asleep.
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_GT(rb->transform().position().y, 0.6f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesAndReturnsWithItsVelocity) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* rb = Ball({0, 0, 0});
    rb->SetVelocity({0, 0, 2});
    rb->SetEnabled(false);
    Steps(5);
    EXPECT_EQ(rb->transform().position().z, 0);
    rb->SetEnabled(true);
    Steps(5);
    // Only the five steps after enabling count: 2 * 5 * dt. Had the velocity been dropped, z would
    // still be 0.
    EXPECT_NEAR(rb->transform().position().z, 10 * dt(), 1e-4f);
}

// A child collider that moves every step (as a car's hitbox does) is placed anew inside its body:
// queries find it where it now is, and forces added before the step still act, whether the move
// keeps the centre of mass (fixed) or shifts it (so the body is rebuilt).
TEST_F(RigidbodyTest, MovingAChildColliderKeepsForcesAndPlacesTheChild) {
    for (const bool fixedCenter : {true, false}) {
        // The static calls below name no world and have to act on w, which is newer than the
        // fixture's world. It is stepped directly because Steps would advance the other one.
        World w;
        Physics::SetGravity({0, 0, 0});
        auto* root = GameObject::Create("Car");
        auto* rb = root->AddComponent<Rigidbody>();
        rb->SetMass(2);
        if (fixedCenter) rb->SetCenterOfMass({0, 0, 0});
        auto* child = GameObject::Create("Hitbox", &root->transform());
        child->AddComponent<BoxCollider>();
        root->AddComponent<SphereCollider>()->SetRadius(0.5f);
        for (int i = 1; i <= 10; ++i) {
            // Moving the child before adding the force, and stepping last, makes the body take in
            // the new placement while a force is already waiting.
            child->transform().localPosition = {0, 0, 0.1f * static_cast<float>(i)};
            rb->AddForce({4, 0, 0}, ForceMode::Force);
            w.Step(w.time().fixedDeltaTime);
        }
        // 4 N on 2 kg for ten steps.
        EXPECT_NEAR(rb->velocity().x, 2.0f * 10 * w.time().fixedDeltaTime, 1e-4f) << fixedCenter;
        child->transform().localPosition = {0, 0, 3};
        // Brings the physics up to date with the moved child without a step, so the ray sees it at
        // its new place.
        Physics::SyncTransforms();
        RaycastHit hit;
        const Vector3 at = root->transform().position();
        // The root has drifted along x by now, so the ray starts from its present position. With
        // the child at 3 its near face is 3.5 from the root, which leaves 10 - 3.5 = 6.5.
        ASSERT_TRUE(Physics::Raycast(Ray(at + Vector3(0, 0, 10), {0, 0, -1}), hit)) << fixedCenter;
        EXPECT_EQ(hit.collider.get(), child->GetComponent<BoxCollider>()) << fixedCenter;
        EXPECT_NEAR(hit.distance, 10 - 3.5f, 1e-3f) << fixedCenter;
    }
}
