#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "race/simulation/CameraAdditionalSettings.h"
#include "race/simulation/Follower.h"
#include "race/simulation/Inertia.h"

using namespace Racer;
using namespace Platform;

namespace {

class FollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        target = world.CreateObject("Target");
        follower = world.CreateObject("Rig")->AddComponent<Follower>();
        config = std::make_shared<FollowerConfig>();
        follower->config = config;
    }
    World world;
    GameObject* target = nullptr;
    Follower* follower = nullptr;
    FollowerConfigPtr config;
};

// Each axis closes clamp01(e dt speedCoeff multiplier rate) of its gap per update, while the
// speed coefficient eases in by 5 % per update; an axis with rate 0 never moves.
TEST_F(FollowerTest, MovesPerAxisAtItsRates) {
    config->movementSpeed = {2, 0, 4};
    config->positionOffset = {0, 1, -3};
    target->transform().SetPosition({10, 5, 20});
    follower->Follow(&target->transform());
    const float dt = 0.1f;
    Vector3 p = follower->transform().position();
    float coeff = 0;
    for (int i = 0; i < 5; ++i) {
        follower->Work(dt);
        coeff += (1 - coeff) * 0.05f;
        const Vector3 gap = Vector3(10, 6, 17) - p;
        p += gap * Vector3(std::min(dt * coeff * 2, 1.0f), 0, std::min(dt * coeff * 4, 1.0f));
        EXPECT_LT(glm::distance(follower->transform().position(), p), 1e-4f) << i;
    }
    EXPECT_EQ(follower->transform().position().y, 0);
    EXPECT_NEAR(follower->speedCoeff, coeff, 1e-6f);
}

// Far away the catch-up grows with the squared gap, up to 2 (|rate|^2 + 1), plus one.
TEST_F(FollowerTest, MovesFasterWhenFarWithDistanceMultiplied) {
    config->movementSpeed = {1, 0, 0};
    config->multiplyMovementByDistance = true;
    target->transform().SetPosition({3, 0, 0});
    follower->Follow(&target->transform());
    follower->speedCoeff = 1;
    follower->Work(0.01f);
    const float coeff = 1;                               // eases from 1 towards 1
    const float e = std::min(9.0f, 2 * (1 + 1.0f)) + 1;  // 5
    EXPECT_NEAR(follower->transform().position().x, 3 * 0.01f * coeff * e, 1e-5f);
}

// The live offsets are eased in by dynamicSpeed; a relative offset turns with the target.
TEST_F(FollowerTest, LiveOffsetsEaseInAndTurnWithTheTarget) {
    config->movementSpeed = {1000, 1000, 1000};  // every axis snaps
    config->movementIsRelative = true;
    config->dynamicSpeed = 0.5f;
    target->transform().SetRotation(Math3D::Euler(0, 90, 0));
    follower->Follow(&target->transform());
    follower->speedCoeff = 1;
    follower->positionOffset = {0, 0, 2};
    follower->Work(1);
    EXPECT_LT(glm::distance(follower->_positionOffset, Vector3(0, 0, 1)), 1e-5f);
    EXPECT_LT(glm::distance(follower->transform().position(), Vector3(1, 0, 0)), 1e-4f);
}

// Turning: each Euler axis closes its share of the shortest difference to the look rotation.
TEST_F(FollowerTest, TurnsTowardsItsLookPoint) {
    config->rotationSpeed = {0, 5, 0};
    target->transform().SetPosition({10, 0, 0});  // 90 degrees to the right
    follower->LookAt(&target->transform());
    follower->speedCoeff = 0.95f;
    follower->Work(0.1f);  // coefficient 0.9525 after easing
    EXPECT_NEAR(follower->transform().eulerAngles().y, 90 * 0.1f * 0.9525f * 5, 1e-2f);
    follower->ApplyTransform();
    EXPECT_NEAR(follower->transform().eulerAngles().y, 90, 1e-3f);
}

// Stop freezes at once; Resume follows again; Synchronize snaps every follower of the config.
TEST_F(FollowerTest, StopResumeAndSynchronize) {
    config->movementSpeed = {1, 1, 1};
    target->transform().SetPosition({4, 0, 0});
    follower->Follow(&target->transform());
    world.Step(0.1f);
    EXPECT_GT(follower->transform().position().x, 0);
    follower->Stop();
    EXPECT_FALSE(follower->enabled());
    EXPECT_EQ(follower->speedCoeff, 0);
    const Vector3 p = follower->transform().position();
    world.Step(0.1f);
    EXPECT_EQ(follower->transform().position(), p);
    follower->Resume();
    EXPECT_EQ(follower->state, Follower::State::Following);
    auto* other = world.CreateObject("Other")->AddComponent<Follower>();
    other->config = std::make_shared<FollowerConfig>();
    other->Follow(&target->transform());
    config->Synchronize();
    EXPECT_EQ(follower->transform().position(), Vector3(4, 0, 0));
    EXPECT_EQ(other->transform().position(), Vector3(0));
}

TEST_F(FollowerTest, WorksOnlyInItsPhase) {
    config->movementSpeed = {1, 1, 1};
    target->transform().SetPosition({4, 0, 0});
    follower->Follow(&target->transform());
    follower->phase = Follower::UpdatePhase::Fixed;
    world.time().fixedDeltaTime = 0.25f;
    world.Step(0.2f);  // no physics step yet
    EXPECT_EQ(follower->transform().position().x, 0);
    world.Step(0.2f);
    EXPECT_GT(follower->transform().position().x, 0);
}

// A single member swings with exponent + 1; longer chains multiply the exponent per member.
TEST(InertiaTest, ChainMembersLagBehindTheBody) {
    Log::SetConsole(false);
    World world;
    world.time().fixedDeltaTime = 0.02f;
    auto* bodyGo = world.CreateObject("Body");
    auto* body = bodyGo->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* inertia = bodyGo->AddComponent<Inertia>();
    inertia->body = body;
    inertia->rotation = false;
    inertia->exponent = 2;
    Transform* a = &GameObject::Create("A", &bodyGo->transform())->transform();
    Transform* b = &GameObject::Create("B", a)->transform();
    a->localPosition = {0, 1, 0};
    inertia->Link(a);
    ASSERT_EQ(inertia->initPos.size(), 1u);
    world.Step(0.02f);
    body->SetVelocity({0, 0, 10});  // a jolt forward: the member lags back
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_LT(a->localPosition.z, 0);
    EXPECT_NEAR(a->localPosition.y, 1, 0.02f);
    // initPos + d C a with C = exponent + 1 = 3 and a = amount (0.9 .. 1.1).
    const float share = a->localPosition.z / (3 * inertia->vector.z * 0.02f);
    EXPECT_GE(share, 0.9f);
    EXPECT_LE(share, 1.1f);
    inertia->Link(b);
    EXPECT_EQ(inertia->initPos[0], a->localPosition);  // the pose is re-recorded
    a->localPosition = {0, 1, 0};
    inertia->initPos[0] = a->localPosition;
    // With two members the factors are 2 and 4: the deeper one swings more.
    world.Step(0.02f);
    const float first = a->localPosition.z / (2 * inertia->vector.z * 0.02f);
    EXPECT_GE(first, 0.9f);
    EXPECT_LE(first, 1.1f);
    const float second = b->localPosition.z / (4 * inertia->vector.z * 0.02f);
    EXPECT_GE(second, 0.9f);
    EXPECT_LE(second, 1.1f);
}

TEST(CameraAdditionalSettingsTest, CullsTheSceneryLayerAt300) {
    Log::SetConsole(false);
    World world;
    auto* go = world.CreateObject("Camera");
    auto* cam = go->AddComponent<Camera>();
    auto* settings = go->AddComponent<CameraAdditionalSettings>();
    settings->mode = 1;
    settings->Validate();
    world.Step(0.02f);
    EXPECT_EQ(cam->depthTextureMode, 1);
    EXPECT_EQ(cam->layerCullDistances[9], 300);
    EXPECT_EQ(cam->layerCullDistances[8], 0);
    EXPECT_TRUE(cam->layerCullSpherical);
}

}  // namespace
