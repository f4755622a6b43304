/*
 * Casts one hand-built ray at a static box and checks what it reports.
 */
#include <gtest/gtest.h>

// Camera picking and physics casts share one Ray type.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

using namespace Platform;

TEST(RayPickTest, RayBuiltByHandHitsAStaticBox) {
    Log::SetConsole(false);
    World world;
    auto* go = GameObject::Create("Target");
    go->transform().SetPosition({0, 0, 4});
    go->AddComponent<BoxCollider>();
    RaycastHit hit;
    // The direction has length 2, yet the distance expected is 3.5 units, from the origin to the
    // near face.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 2}), hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_EQ(hit.gameObject(), go);
}
