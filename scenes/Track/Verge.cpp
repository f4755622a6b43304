#include "scenes/Track/Verge.h"

#include <string>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/World.h"
#include "platform/spline/StripMesh.h"
#include "scenes/Track/CurvePieces.h"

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
    const VergeLayout& l = layout;
    RebuildCurvePieces(
        segments_, gameObject(), spline.get(), "Verge",
        [&l](const CubicBezierCurve& curve) { return BuildVergeMesh(curve, l); }, material);
}

}  // namespace Racer::Scenes
