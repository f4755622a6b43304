// The mesh renderer keeps its filter between draws; the cached one must follow changes to the
// object's components.
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/GameObject.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

namespace {

using MeshRendererTest = RenderTest::Fixture;

TEST_F(MeshRendererTest, FilterFollowsComponentChanges) {
    GameObject* go = GameObject::Create("Thing");
    auto* r = go->AddComponent<MeshRenderer>();
    EXPECT_TRUE(r->empty()) << "no filter yet";

    auto* first = go->AddComponent<MeshFilter>();  // added after the renderer looked
    first->sharedMesh = Meshes::Box({1, 1, 1});
    EXPECT_EQ(r->drawMesh(), first->sharedMesh);

    first->sharedMesh = Meshes::Sphere(1);  // a new mesh on the same filter
    EXPECT_EQ(r->drawMesh(), first->sharedMesh);

    auto* second = go->AddComponent<MeshFilter>();
    second->sharedMesh = Meshes::Cylinder(1, 2);
    EXPECT_EQ(r->drawMesh(), first->sharedMesh) << "the first filter stays the one drawn";

    world.Destroy(first);
    EXPECT_EQ(r->drawMesh(), second->sharedMesh) << "a filter being destroyed is not drawn";
    world.Step(1.0f / 30);
    EXPECT_EQ(r->drawMesh(), second->sharedMesh);

    world.DestroyImmediate(second);
    EXPECT_EQ(r->drawMesh(), nullptr);
    EXPECT_TRUE(r->empty());
}

}  // namespace
