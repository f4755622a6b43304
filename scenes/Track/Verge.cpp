#include "scenes/Track/Verge.h"

#include <string>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/World.h"
#include "platform/spline/StripMesh.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {
// Coarse rings: the land is flat and far off the racing line.
constexpr float kRingSpacing = 6;
}  // namespace

MeshPtr BuildVergeMesh(const CubicBezierCurve& curve, const VergeLayout& l) {
    // Walked with the upper side on the left of travel: inner to outer on the right, outer to
    // inner on the left.
    const StripShape left{{{-l.outer, -l.sink}, {-l.inner, -l.sink}}};
    const StripShape right{{{l.inner, -l.sink}, {l.outer, -l.sink}}};
    auto mesh = Meshes::CombineMeshes(
        {{BuildStripMesh(curve, left, kRingSpacing)}, {BuildStripMesh(curve, right, kRingSpacing)}});
    mesh->name = "Verge " + std::to_string(curve.index());
    return mesh;
}

void Verge::Build() {
    World& world = World::Current();
    for (auto& s : segments_)
        if (GameObject* go = s.get()) world.Destroy(go);
    segments_.clear();
    if (!spline) return;
    const Transform& frame = spline->transform();
    for (const CurvePtr& curve : spline->curves()) {
        GameObject* go = world.CreateObject("Verge " + std::to_string(curve->index()), &transform());
        go->layer = gameObject().layer;
        go->transform().SetPositionAndRotation(frame.position(), frame.rotation());
        go->AddComponent<MeshFilter>()->SetMesh(BuildVergeMesh(*curve, layout));
        auto* renderer = go->AddComponent<MeshRenderer>();
        if (material) renderer->SetSharedMaterial(material);
        renderer->shadowCastingMode = Renderer::ShadowCasting::Off;
        segments_.emplace_back(go);
    }
}

}  // namespace Racer::Scenes
