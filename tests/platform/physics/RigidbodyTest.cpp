#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "tests/platform/physics/PhysicsTestUtil.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {
class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Random::InitState(7);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(world.time().fixedDeltaTime);
    }
    World world;
};
}  // namespace

TEST_F(RigidbodyTest, BoxComesToRestOnTriangulatedFloor) {
    Floor(20, 40);
    Rigidbody* box = Box({0.3f, 3, 0.7f}, {2, 1, 4});
    Steps(200);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(box->velocity()), 0.05f);
    // Upright: its up stays the world's up.
    EXPECT_GT(box->transform().up().y, 0.999f);
}
