/*
 * Checks the camera's projection, culling and selection against hand-computed values, on a world
 * and screen set up by the shared fixture. MakeCamera places a camera, and the tests then push
 * points or bounds through it: world to screen and back, or through CanSee with masks, distances
 * and a replaced matrix. One test also runs a RenderSystem without a display, where world.Step has
 * to run before renderer visibility reflects a change. The last test covers which camera counts as
 * main and how cameras are ordered.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/GameObject.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

namespace {

// The pixel values expected below assume a 540 by 960 screen and a vertical field of view of 60
// degrees.
class CameraTest : public RenderTest::Fixture {
protected:
    // The object's name matters: MainCameraPrefersTheNamedOne relies on it to win over a camera on
    // an object called "Other".
    Camera* MakeCamera(const Vector3& pos, const Vector3& euler) {
        GameObject* go = GameObject::Create("Main Camera");
        go->transform().SetPosition(pos);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    // Subtracts the part of d that runs along the ray and measures what is left, which is right
    // only for a unit-length direction. This is the distance to the endless line, so a point
    // behind the origin can also give 0.
    static float DistanceToRay(const Ray& r, const Vector3& p) {
        const Vector3 d = p - r.origin;
        return glm::length(d - r.direction * glm::dot(d, r.direction));
    }
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    const struct {
        Vector3 pos, euler;
    } cams[] = {{{0, 0, 0}, {0, 0, 0}}, {{3, 5, -8}, {20, -35, 0}}, {{-10, 2, 40}, {-5, 170, 10}}};
    // Offsets are in camera space, so z is the depth in front of the camera. All are positive,
    // since a point behind the camera has no usable screen position.
    const Vector3 offsets[] = {{0, 0, 10}, {2, 1, 5}, {-4, -3, 30}, {0.5f, 7, 60}, {-1, 0.2f, 0.5f}};
    for (const auto& c : cams) {
        Camera* cam = MakeCamera(c.pos, c.euler);
        for (const Vector3& local : offsets) {
            const Vector3 world = cam->transform().TransformPoint(local);
            const Vector3 s = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(s.z, local.z, 1e-3f);
            const Ray ray = cam->ScreenPointToRay(s);
            // The tolerance grows with depth because the same small screen error covers more world
            // distance further away: 0.011 at depth 10, 0.061 at depth 60.
            EXPECT_LT(DistanceToRay(ray, world), 1e-3f * (1 + local.z));
            // DistanceToRay can't tell front from back, so this makes sure the ray points towards
            // the point.
            EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0);
            const Vector3 back = cam->ScreenToWorldPoint(s);
            EXPECT_LT(glm::length(back - world), 2e-3f * (1 + local.z));
        }
        // Removes this pose's camera before the next is made, so the cameras don't pile up in the
        // world.
        World::Current().DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenAxesAreLeftHandedWithOriginBottomLeft) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    const Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270, 1e-2f);
    EXPECT_NEAR(centre.y, 480, 1e-2f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, centre.x);  // +x is to the right
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, centre.y);  // +y is up
    // The top edge of the screen is half the vertical field of view above the axis.
    const float top = 10 * std::tan(30 * Deg2Rad);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 10}).y, 960, 0.1f);
    // Screen point (0, 0) is the bottom left corner, so its ray leans left and down while still
    // going forward.
    const Ray corner = cam->ScreenPointToRay({0, 0, 0});
    EXPECT_LT(corner.direction.x, 0);
    EXPECT_LT(corner.direction.y, 0);
    EXPECT_GT(corner.direction.z, 0);
}

TEST_F(CameraTest, RenderTextureSetsPixelSize) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The target's size replaces the screen's: 200 by 100 gives an aspect of 2 and puts the view
    // axis at x = 100.
    cam->targetTexture = std::make_shared<RenderTexture>(200, 100);
    EXPECT_EQ(cam->pixelWidth(), 200);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 100, 1e-2f);
}

TEST_F(CameraTest, CullsByMaskDistanceAndFrustum) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    const Bounds small{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    const struct {
        const char* what;
        int layer;
        // One bit per layer: ~(1 << 9) hides layer 9 and leaves layer 8 visible.
        int mask;
        // Zero sets no limit for the layer, as the first case shows by being seen at depth 20.
        float layerDistance;
        // Picks how the layer distance is measured. For (8.5, 0, 29) the depth is 29, inside the
        // limit of 30, but the straight distance is about 30.2, outside it. At that depth the view
        // reaches about 9.4 sideways, so the frustum itself doesn't reject the box.
        bool spherical;
        Vector3 at;
        bool seen;
    } cases[] = {
        {"ahead", 0, ~0, 0, false, {0, 0, 20}, true},
        {"behind", 0, ~0, 0, false, {0, 0, -5}, false},
        {"far right, outside the view", 0, ~0, 0, false, {40, 0, 20}, false},
        {"beyond the far plane", 0, ~0, 0, false, {0, 0, 1200}, false},
        {"layer masked out", 9, ~(1 << 9), 0, false, {0, 0, 20}, false},
        {"other layer still in", 8, ~(1 << 9), 0, false, {0, 0, 20}, true},
        {"inside its layer distance", 9, ~0, 300, false, {0, 0, 250}, true},
        {"beyond its layer distance", 9, ~0, 300, false, {0, 0, 350}, false},
        {"planar distance ignores sideways offset", 9, ~0, 30, false, {8.5f, 0, 29}, true},
        {"spherical distance counts it", 9, ~0, 30, true, {8.5f, 0, 29}, false},
    };
    for (const auto& c : cases) {
        cam->cullingMask = c.mask;
        // The camera is shared by the cases, so an earlier layer's limit must be cleared first.
        cam->layerCullDistances.fill(0);
        cam->layerCullDistances[static_cast<size_t>(c.layer)] = c.layerDistance;
        cam->layerCullSpherical = c.spherical;
        Bounds b = small;
        b.center = c.at;
        EXPECT_EQ(cam->CanSee(b, c.layer), c.seen) << c.what;
    }
}

TEST_F(CameraTest, ReplacedCullingMatrixDecidesVisibility) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // At depth 50 the view reaches about 16 to the side, far short of x = 80.
    const Bounds wide{{80, 0, 50}, {1, 1, 1}};  // outside the real view, inside the box
    EXPECT_FALSE(cam->CanSee(wide, 0));
    // The world-to-camera matrix is applied first, so the box's limits are in camera space: 99 to
    // each side and 120 deep.
    cam->SetCullingMatrix(Camera::Orthographic(-99, 99, -999, 999, 0.001f, 120) * cam->worldToCameraMatrix());
    EXPECT_TRUE(cam->CanSee(wide, 0));
    EXPECT_FALSE(cam->CanSee({{0, 0, 130}, {1, 1, 1}}, 0));  // past the box's far side
    cam->ResetCullingMatrix();
    EXPECT_FALSE(cam->CanSee(wide, 0));
}

TEST_F(CameraTest, HeadlessCullingSetsRendererVisibility) {
    // Built without a display, so culling fills in visibility and stats while drawCalls stays 0.
    RenderSystem renderer(world);
    MakeCamera({0, 0, 0}, {0, 0, 0});
    auto make = [](const Vector3& at, int layer) {
        GameObject* go = GameObject::Create("Box");
        go->layer = layer;
        go->transform().SetPosition(at);
        go->AddComponent<MeshFilter>()->sharedMesh = Meshes::Box({1, 1, 1});
        return go->AddComponent<MeshRenderer>();
    };
    MeshRenderer* front = make({0, 0, 10}, 0);
    MeshRenderer* behind = make({0, 0, -10}, 0);
    EXPECT_FALSE(front->isVisible());  // nothing rendered yet
    world.Step(1.0f / 30);
    EXPECT_TRUE(front->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_EQ(renderer.stats().visible, 1);
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    // Visibility is refreshed by the step, not by the move itself.
    front->transform().SetPosition({0, 0, -20});
    world.Step(1.0f / 30);
    EXPECT_FALSE(front->isVisible());
    front->SetEnabled(false);
    behind->transform().SetPosition({0, 0, 5});
    world.Step(1.0f / 30);
    EXPECT_TRUE(behind->isVisible());
    EXPECT_FALSE(front->isVisible());
}

TEST_F(CameraTest, MainCameraPrefersTheNamedOne) {
    GameObject* other = GameObject::Create("Other");
    Camera* a = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);
    Camera* m = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The named camera was created second, so coming first in allCameras must be due to its depth.
    m->depth = -1;
    EXPECT_EQ(Camera::main(), m);
    const auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], m);  // lower depth draws first
}

}  // namespace
