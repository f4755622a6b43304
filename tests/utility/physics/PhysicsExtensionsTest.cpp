/*
 * Casts rays and spheres at one wall and checks the handlers, the returned answer, the reported
 * distance and the debug lines; a last test covers layer masks. A cast's options hold its range,
 * layer mask, trigger handling and whether to draw. The wall sits on layer 5, so the mask alone
 * can turn the same ray from a hit into a miss. Drawn lines collect in a list shared by all casts,
 * which the fixture empties around each test.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "utility/physics/DebugDraw.h"
#include "utility/physics/LayerExtensions.h"
#include "utility/physics/PhysicsExtensions.h"

using namespace Racer;

using namespace Platform;
namespace UP = Utility::Experimental::Physics;

namespace {
// The world member is constructed before SetUp runs, so the wall created there has a world to live
// in. The line list is static and outlives a test, hence the Clear at both ends.
class CastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        UP::DebugDraw::Clear();
        auto* go = GameObject::Create("Wall");
        go->layer = 5;
        go->transform().SetPosition({0, 0, 10});
        wall = go->AddComponent<BoxCollider>();  // face at 9.5
    }
    void TearDown() override { UP::DebugDraw::Clear(); }
    World world;
    BoxCollider* wall = nullptr;
};
}  // namespace

// Each cast runs at most one handler, and the return value is the same with or without them. The
// wall's layer is in the first mask and absent from the second, so one ray covers both outcomes.
TEST_F(CastTest, HandlersRunOnHitOrMissAndResultIsReturnedWithoutThem) {
    const UP::CastOptions onWall(100, 1 << 5, QueryTriggerInteraction::Ignore, false);
    const UP::CastOptions elsewhere(100, 1 << 6, QueryTriggerInteraction::Ignore, false);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    int hits = 0, misses = 0;
    float distance = 0;
    UP::OnHit onHit = [&](const RaycastHit& h) {
        ++hits;
        distance = h.distance;
        EXPECT_EQ(h.collider.get(), wall);
    };
    UP::OnMiss onMiss = [&] { ++misses; };
    EXPECT_TRUE(UP::Cast(ray, onHit, onMiss, onWall));
    EXPECT_FALSE(UP::Cast(ray, onHit, onMiss, elsewhere));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(misses, 1);
    EXPECT_NEAR(distance, 9.5f, 1e-3f);
    // No handlers at all: still the answer.
    EXPECT_TRUE(UP::Cast(ray, nullptr, nullptr, onWall));
    EXPECT_FALSE(UP::Cast(ray, nullptr, nullptr, elsewhere));
    EXPECT_TRUE(UP::Cast(UP::Sphere({0, 0, 0}, {0, 0, 3}, 0.5f), nullptr, nullptr, onWall));
    EXPECT_FALSE(UP::Cast(UP::Sphere({0, 0, 0}, {0, 0, 3}, 0.5f), nullptr, nullptr, elsewhere));
    // Too short to reach.
    EXPECT_FALSE(UP::Cast(ray, onHit, onMiss, UP::CastOptions(5, -1, QueryTriggerInteraction::Collide, false)));
    // Only casts that were given onMiss count: the earlier one with the layer 6 mask and this one,
    // whose range of 5 ends before the face at 9.5.
    EXPECT_EQ(misses, 2);
}

TEST_F(CastTest, SphereCastReportsTravelledDistance) {
    RaycastHit got;
    // The last option asks for drawing, so the empty line list below is due to the sphere shape
    // and not to a switched-off flag.
    const bool hit = UP::Cast(
        UP::Sphere({0, 0, 0}, {0, 0, 1}, 1), [&](const RaycastHit& h) { got = h; }, nullptr,
        UP::CastOptions(100, -1, QueryTriggerInteraction::Collide, true));
    ASSERT_TRUE(hit);
    // The distance is how far the centre travels until the surface touches: 9.5 - 1 = 8.5.
    EXPECT_NEAR(got.distance, 8.5f, 0.02f);
    EXPECT_TRUE(UP::DebugDraw::lines().empty());  // sphere casts draw nothing
}

// Directions of length 1e-5 or less become zero instead of being divided by a tiny length, while
// 2e-5 already normalises to a full unit. {0, 3, 4} has length 5 and gives 0.6 and 0.8. ray() must
// carry the same origin and direction.
TEST_F(CastTest, SphereDirectionIsUnitOrZero) {
    struct Case {
        Vector3 d;
        Vector3 expected;
    } cases[] = {
        {{0, 0, 1e-6f}, {0, 0, 0}},   {{1e-5f, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},
        {{0, 3, 4}, {0, 0.6f, 0.8f}}, {{2e-5f, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        UP::Sphere s({1, 2, 3}, c.d, 0.5f);
        EXPECT_NEAR(s.direction.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(s.direction.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(s.direction.z, c.expected.z, 1e-6f);
        EXPECT_EQ(s.ray().origin, Vector3(1, 2, 3));
        EXPECT_EQ(s.ray().direction, s.direction);
    }
}

TEST_F(CastTest, DebugLinesColourNearHitsGreenAndMissesRed) {
    std::vector<UP::DebugLine> hooked;
    UP::DebugDraw::SetHook([&](const UP::DebugLine& l) { hooked.push_back(l); });
    const Ray ray({0, 0, 0}, {0, 0, 1});
    // Hit at 9.5 of 10: hue (1 − 0.95) × 0.3 = 0.015, nearly red; of 1000: nearly green (0.297).
    UP::Cast(ray, nullptr, nullptr, UP::CastOptions(10, -1, QueryTriggerInteraction::Collide, true));
    UP::Cast(ray, nullptr, nullptr, UP::CastOptions(1000, -1, QueryTriggerInteraction::Collide, true));
    UP::Cast(ray, nullptr, nullptr, UP::CastOptions(4, -1, QueryTriggerInteraction::Collide, true));
    UP::Cast(ray, nullptr, nullptr, UP::CastOptions(4, -1, QueryTriggerInteraction::Collide, false));
    // The hook captures the local vector by reference, so it has to be removed before the test
    // returns, or a later draw would write to a dead object.
    UP::DebugDraw::SetHook(nullptr);
    const auto& lines = UP::DebugDraw::lines();
    // Four casts but three lines: the last one had drawing turned off. The hook saw the same
    // three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(hooked.size(), 3u);
    const Color nearRed = Color::HSVToRGB((1 - 9.5f / 10) * 0.3f, 1, 1);
    const Color nearGreen = Color::HSVToRGB((1 - 9.5f / 1000) * 0.3f, 1, 1);
    EXPECT_EQ(lines[0].color, nearRed);
    // A hit's line stops at the hit point instead of running the full range of 10.
    EXPECT_NEAR(lines[0].end.z, 9.5f, 1e-3f);
    EXPECT_EQ(lines[1].color, nearGreen);
    EXPECT_GT(lines[1].color.g, lines[1].color.r);
    EXPECT_GT(lines[0].color.r, lines[0].color.g);
    EXPECT_EQ(lines[2].color, Color::red());  // the miss, full length
    EXPECT_NEAR(lines[2].end.z, 4, 1e-6f);
}

// Layers wrap at 32, so 33 means bit 1 and 37 means bit 5. Layer 31 is the sign bit: its mask is a
// negative int, and Contains must still find it, so a test for a result above zero would fail
// there.
TEST(LayerExtensionsTest, ContainsMaskAndLayer) {
    struct Case {
        int mask;
        int layer;
        bool contains;
    } cases[] = {
        {0b10, 33, true}, {0b10, 1, true}, {0b01, 33, false}, {1 << 31, 31, true},
        {-1, 17, true},   {0, 0, false},   {1 << 5, 5, true}, {1 << 5, 37, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::Layers::Contains(c.mask, c.layer), c.contains) << c.layer;
    EXPECT_EQ(Utility::Layers::Mask(33), 2);
    EXPECT_EQ(Utility::Layers::Mask(0), 1);
    EXPECT_EQ(Utility::Layers::Mask(31), static_cast<int>(1u << 31));
    World world;
    // Create takes no world argument; the object lands in the World alive at that moment.
    auto* go = GameObject::Create("x");
    go->layer = 9;
    EXPECT_EQ(Utility::Layers::Layer(go->transform()), 9);
}
