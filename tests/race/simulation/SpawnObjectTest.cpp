/*
 * Checks what SpawnObject::Reset does with a slot: whether a prop appears, where it ends up and
 * how far it is turned. Each test places a slot, calls Reset with the shared place and inspects
 * the spawned object. The rotation test also seeds again and repeats the draws itself, so it
 * depends on their exact order: spawn chance, template pick, copy chance, then turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "race/simulation/SpawnObject.h"
#include "utility/math/FloatExtensions.h"

using namespace Racer;

using namespace Platform;

namespace {

class SpawnObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        place = std::make_shared<Environment>();
        place->density = 1;
        place->groundHeight = -0.5f;
        place->rotation = 90;  // quarter turns keep the box axis-aligned
        place->objects = {[] {
            auto* go = GameObject::Create("Prop");
            go->AddComponent<MeshFilter>()->SetMesh(Meshes::Box({2, 2, 2}));
            go->AddComponent<MeshRenderer>();
            return go;
        }};
    }
    SpawnObject* Slot(const Vector3& at) {
        auto* go = world.CreateObject("Slot");
        go->transform().SetPosition(at);
        return go->AddComponent<SpawnObject>();
    }
    World world;
    EnvironmentPtr place;
};

TEST_F(SpawnObjectTest, SpawnsAtGroundHeightAndKeepsOffTheRoad) {
    struct Case {
        float x;
        float expectedX;  // the prop's x after the road test
    };
    // A 2-wide box grows to 2.4 wide: it meets the road box (x -7..1) unless far out.
    const Case cases[] = {{0, 0 + 0.67f * 2.4f}, {-4, -4 - 0.67f * 2.4f}, {10, 10}};
    for (const auto& c : cases) {
        // With density 1 both spawn chances clamp to 1 for these positions, so a prop appears
        // whatever is drawn. At x 0 it shifts to 1.608 and at -4 to -5.608, while at 10 its box
        // spans 8.8 to 11.2 and stays put.
        Random::InitState(1);
        SpawnObject* slot = Slot({c.x, 3, 20});
        slot->Reset(place);
        ASSERT_TRUE(slot->obj) << c.x;
        // The slot itself moves from y 3 to the ground height, not just the prop under it.
        EXPECT_FLOAT_EQ(slot->transform().position().y, -0.5f);
        EXPECT_NEAR(slot->obj->transform().position().x, c.expectedX, 1e-3f) << c.x;
        EXPECT_NEAR(slot->bounds.size().x, 2.4f, 1e-3f);
        // Re-rolling replaces the previous prop.
        GameObject* first = slot->obj.get();
        slot->Reset(place);
        EXPECT_NE(slot->obj.get(), first);
        EXPECT_EQ(slot->transform().childCount(), 1);
    }
}

TEST_F(SpawnObjectTest, TurnsInStepsOfThePlacesRotationAfterItsChanceAndPickDraws) {
    struct Case {
        float rotation, density, x;
    };
    // Steps: round(360 / max(rotation, 5)); a step below 5 still turns by the step itself.
    const Case cases[] = {{90, 1, 0}, {45, 0.9f, 20}, {2, 1, 0}, {7, 1.3f, 150}, {-10, 1, 0}};
    place->objects.push_back(place->objects.front());  // two templates: the pick takes a draw
    for (const auto& c : cases) {
        place->rotation = c.rotation;
        place->density = c.density;
        for (int seed = 1; seed <= 6; ++seed) {
            Random::InitState(seed);
            SpawnObject* slot = Slot({c.x, 0, 0});
            slot->Reset(place);
            Random::InitState(seed);
            // The chance falls with distance from x 0 until 120, then stays level: at x 150 s is
            // 1, and 1.3 * 0.8 = 1.04 clamps to 1.
            const float s = std::min(std::fabs(c.x) / 120, 1.0f);
            const bool generate = Random::value() <= std::clamp(c.density * (1.8f - s), 0.0f, 1.0f);
            if (!generate) {
                EXPECT_FALSE(slot->obj) << c.rotation << " seed " << seed;
                continue;
            }
            // The picked index is ignored because both templates are the same, but the draw must
            // be spent to keep the later ones aligned.
            Random::Range(0, 2);
            const bool copy = Random::value() <= std::clamp(c.density, 0.0f, 1.0f);
            ASSERT_EQ(static_cast<bool>(slot->obj), copy) << c.rotation << " seed " << seed;
            if (!copy) continue;
            const int steps = Utility::Math::Round(360 / std::max(c.rotation, 5.0f));
            // Rounding lets k reach steps itself: with rotation 90 there are 4 steps, and a draw
            // of 0.9 gives 3.6, so k is 4 and the turn is a full 360.
            const int k = Utility::Math::Round(Random::value() * static_cast<float>(steps));
            const Quaternion expected = Math3D::Euler(0, c.rotation * static_cast<float>(k), 0);
            EXPECT_LT(Math3D::Angle(slot->obj->transform().rotation(), expected), 0.05f)
                << c.rotation << " seed " << seed << " k " << k;
        }
    }
}

TEST_F(SpawnObjectTest, NoDensityNoProp) {
    place->density = 0;
    SpawnObject* slot = Slot({0, 0, 0});
    slot->Reset(place);
    EXPECT_FALSE(slot->obj);
    // The slot remembers its place even when nothing is spawned.
    EXPECT_EQ(slot->env, place);
}

}  // namespace
