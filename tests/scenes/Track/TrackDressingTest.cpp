// The race track's dressing, headless on the Track scene's generated tracks (one seed per
// place): the paint lies on the road, the landmarks stand beside it on the land and along all
// of it, facing the cars that come, nothing of the roadside reaches over the road (where the ramps and cans lie), the
// Placer's props stand on the land rather than above it, and the ramp is a closed wedge whose
// chevrons lie on its slope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/spline/Spline.h"
#include "race/simulation/RaceEnvironment.h"
#include "scenes/Scenes.h"
#include "scenes/Track/RampModel.h"
#include "scenes/Track/RoadMarkings.h"
#include "scenes/Track/TrackRails.h"
#include "scenes/Track/TrackScene.h"
#include "scenes/Track/Verge.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

Spline* StartTrack(World& world, int seed) {
    Scenes::Boot boot;
    boot.scene = SceneNames::Track;
    boot.seed = seed;
    if (!Scenes::Start(world, boot)) return nullptr;
    world.Step(1.0f / 30);  // the landmarks settle when they start
    auto* env = world.FindObjectOfType<RaceEnvironment>();
    return env && env->track ? env->track->spline.get() : nullptr;
}

// Where a world point lies against the road: across it (signed, right positive), above its
// surface in the road's banked frame, and how far along.
struct RoadPlace {
    float across = 0, above = 0, along = 0;
    Vector3 tangent{0, 0, 1};
};
RoadPlace Locate(const Spline& spline, const Vector3& world) {
    const Vector3 p = world - spline.transform().position();
    const CurveSample s = spline.GetProjectionSample(p);
    return {glm::dot(p - s.location, -s.binormal), glm::dot(p - s.location, s.up), s.distance, s.tangent};
}

// Every vertex drawn under `root`, in world coordinates.
std::vector<Vector3> DrawnPoints(GameObject& root) {
    std::vector<Vector3> out;
    for (auto* r : root.GetComponentsInChildren<MeshRenderer>()) {
        auto* f = r->GetComponent<MeshFilter>();
        if (!f || !f->sharedMesh || !r->enabled()) continue;
        const Matrix4x4 m = r->transform().localToWorldMatrix();
        for (const Vector3& v : f->sharedMesh->vertices) out.emplace_back(m * Vector4(v, 1));
    }
    return out;
}

const int kSeeds[] = {0, 1, 2};  // Meadow, Desert, Tundra

TEST(TrackDressingTest, ThePaintLiesOnTheRoadJustAboveItsSurface) {
    Log::SetConsole(false);
    for (int seed : kSeeds) {
        SCOPED_TRACE(seed);
        World world;
        Spline* spline = StartTrack(world, seed);
        ASSERT_NE(spline, nullptr);
        auto* paint = world.FindObjectOfType<Scenes::RoadMarkings>();
        ASSERT_NE(paint, nullptr);
        EXPECT_EQ(paint->segments().size(), spline->curves().size()) << "a piece of the road without paint";
        const std::vector<Vector3> points = DrawnPoints(paint->gameObject());
        ASSERT_FALSE(points.empty());
        float worstAcross = 0, lowest = 1, highest = -1;
        for (size_t i = 0; i < points.size(); i += 7) {  // every seventh: plenty, and quick
            const RoadPlace at = Locate(*spline, points[i]);
            worstAcross = std::max(worstAcross, std::fabs(at.across));
            lowest = std::min(lowest, at.above);
            highest = std::max(highest, at.above);
        }
        EXPECT_LE(worstAcross, Scenes::kRoadHalfWidth + 0.01f) << "paint off the road";
        EXPECT_GT(lowest, 0.005f) << "paint under the road's surface";
        EXPECT_LT(highest, 0.1f) << "paint floating over the road";
    }
}

// Kerb blocks alternate red and white along each side, also across a curve's end.
TEST(TrackDressingTest, KerbBlocksAlternateAlongTheTrack) {
    Log::SetConsole(false);
    World world;
    Spline* spline = StartTrack(world, 1);
    ASSERT_NE(spline, nullptr);
    const Scenes::MarkingLayout layout;
    struct Block {
        float along;
        bool red;
    };
    std::vector<Block> right;
    for (const CurvePtr& curve : spline->curves()) {
        const MeshPtr mesh = Scenes::BuildRoadMarkings(*curve, layout);
        for (size_t q = 0; q + 3 < mesh->vertices.size(); q += 4) {
            const Vector3 mid = (mesh->vertices[q] + mesh->vertices[q + 2]) * 0.5f;
            const CurveSample s = spline->GetProjectionSample(mid);
            const float across = glm::dot(mid - s.location, -s.binormal);
            if (across < layout.halfWidth - layout.kerbWidth) continue;  // not a kerb
            right.push_back({s.distance, mesh->colors[q].g < 0.5f});
        }
    }
    ASSERT_GT(right.size(), 20u);
    std::sort(right.begin(), right.end(), [](const Block& a, const Block& b) { return a.along < b.along; });
    int changes = 0, blocks = 1;
    for (size_t i = 1; i < right.size(); ++i) {
        // Pieces of one block lie within its length; the next block starts a new colour.
        if (right[i].along - right[i - 1].along < 0.01f) continue;
        if (std::floor(right[i].along / layout.kerbLength) != std::floor(right[i - 1].along / layout.kerbLength)) {
            ++blocks;
            if (right[i].red != right[i - 1].red) ++changes;
        }
    }
    EXPECT_GT(blocks, 20);
    EXPECT_GE(changes, blocks - 2) << "kerb blocks of one colour in a row";
}

TEST(TrackDressingTest, LandmarksStandBesideTheRoadOnTheLandAlongAllOfIt) {
    Log::SetConsole(false);
    for (int seed : kSeeds) {
        SCOPED_TRACE(seed);
        World world;
        Spline* spline = StartTrack(world, seed);
        ASSERT_NE(spline, nullptr);
        GameObject* group = world.Find("Landmarks");
        ASSERT_NE(group, nullptr);
        auto* verge = world.FindObjectOfType<Scenes::Verge>();
        ASSERT_NE(verge, nullptr);
        const float corridor = Scenes::kRoadHalfWidth + Scenes::kRailThickness;
        std::vector<float> along;
        for (Transform* child : group->transform().children()) {
            GameObject& landmark = child->gameObject();
            SCOPED_TRACE(landmark.name);
            const RoadPlace foot = Locate(*spline, landmark.transform().position());
            along.push_back(foot.along);
            EXPECT_GT(std::fabs(foot.across), corridor);
            EXPECT_LT(std::fabs(foot.across), verge->layout.outer) << "beyond the land";
            // On the land: at most a little below its surface, never above it.
            EXPECT_LE(foot.above, -verge->layout.sink);
            EXPECT_GE(foot.above, -verge->layout.sink - 0.3f);
            // Its front (-z: the billboard's picture, the turbine's rotor) towards the cars.
            EXPECT_GT(glm::dot(landmark.transform().forward(), foot.tangent), 0.7f) << "turned away from the cars";
            float nearest = 1e9f;
            for (const Vector3& p : DrawnPoints(landmark))
                nearest = std::min(nearest, std::fabs(Locate(*spline, p).across));
            EXPECT_GT(nearest, corridor + 0.2f) << "reaches over the road";
        }
        // Some slots are left out at random, but the landmarks run from the start to the end.
        ASSERT_GT(along.size(), 5u);
        std::sort(along.begin(), along.end());
        float gap = along.front();
        for (size_t i = 1; i < along.size(); ++i) gap = std::max(gap, along[i] - along[i - 1]);
        gap = std::max(gap, spline->Length() - along.back());
        EXPECT_LT(gap, 250) << "a long stretch without landmarks";
    }
}

// The design's scattered props (trees, rocks, cacti) stand on the land beside the road, not
// above it, and none reaches over the road.
TEST(TrackDressingTest, ScatteredPropsStandOnTheLandOffTheRoad) {
    Log::SetConsole(false);
    for (int seed : kSeeds) {
        SCOPED_TRACE(seed);
        World world;
        Spline* spline = StartTrack(world, seed);
        ASSERT_NE(spline, nullptr);
        GameObject* props = world.Find("Props");
        auto* verge = world.FindObjectOfType<Scenes::Verge>();
        ASSERT_NE(props, nullptr);
        ASSERT_NE(verge, nullptr);
        int checked = 0;
        const auto& children = props->transform().children();
        for (size_t i = 0; i < children.size(); i += 5) {
            GameObject& prop = children[i]->gameObject();
            const std::vector<Vector3> points = DrawnPoints(prop);
            if (points.empty()) continue;
            float lowest = 1e9f, nearest = 1e9f, farthest = 0;
            for (const Vector3& p : points) {
                const RoadPlace at = Locate(*spline, p);
                lowest = std::min(lowest, at.above);
                nearest = std::min(nearest, std::fabs(at.across));
                farthest = std::max(farthest, std::fabs(at.across));
            }
            EXPECT_LE(lowest, -verge->layout.sink + 0.05f) << prop.name << " floats";
            EXPECT_GT(nearest, Scenes::kRoadHalfWidth) << prop.name << " on the road";
            EXPECT_LT(farthest, verge->layout.outer) << prop.name << " beyond the land";
            ++checked;
        }
        EXPECT_GT(checked, 10);
    }
}

TEST(RampModelTest, AClosedWedgeRisingAlongZWithChevronsOnItsSlope) {
    const Scenes::RampSize size;
    const MeshPtr ramp = Scenes::RampMesh(size);
    ASSERT_EQ(ramp->indices.size() % 3, 0u);
    const Bounds b = ramp->bounds();
    EXPECT_NEAR(b.min().y, 0, 1e-4f);
    EXPECT_NEAR(b.max().y, size.height, 0.05f);
    EXPECT_NEAR(b.extents.x, size.halfWidth, 1e-4f);
    EXPECT_NEAR(b.extents.z, size.halfLength, 0.01f);               // the chevrons stand off the slope a hair
    const Vector3 inside(0, size.height / 4, size.halfLength / 2);  // under the slope's high half
    int chevronCorners = 0;
    for (size_t t = 0; t + 2 < ramp->indices.size(); t += 3) {
        const Vector3 a = ramp->vertices[ramp->indices[t]], c1 = ramp->vertices[ramp->indices[t + 1]],
                      c2 = ramp->vertices[ramp->indices[t + 2]];
        const Vector3 mid = (a + c1 + c2) / 3.0f;
        const Vector3 n = glm::cross(c1 - a, c2 - a);
        // Front faces (clockwise) face outwards, or the wedge would be drawn inside out.
        EXPECT_GT(glm::dot(n, mid - inside), 0) << "triangle " << t / 3 << " faces inwards";
        EXPECT_GT(glm::dot(n, ramp->normals[ramp->indices[t]]), 0) << "normal against the winding";
    }
    const Color dark = ramp->colors.back();
    for (size_t v = 0; v < ramp->vertices.size(); ++v) {
        if (ramp->colors[v] != dark) continue;
        const Vector3 p = ramp->vertices[v];
        EXPECT_NEAR(p.y, Scenes::RampHeightAt(size, p.z), 0.05f) << "a chevron off the slope";
        EXPECT_GT(p.y, Scenes::RampHeightAt(size, p.z)) << "a chevron under the slope";
        EXPECT_LT(std::fabs(p.x), size.halfWidth);
        ++chevronCorners;
    }
    EXPECT_GE(chevronCorners, 12);
}

}  // namespace
