#pragma once
// The land beside the race road: a wide flat band on each side, from under the rails outwards,
// a little below the road and banked with it, so the roadside things stand on ground rather
// than on fog (they are put along the road's banked sideways direction too).
// Drawn only (one mesh per track curve, no collider: the rails keep the cars on the road).
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/spline/CubicBezierCurve.h"
#include "platform/spline/Spline.h"

namespace Racer::Scenes {

struct VergeLayout {
    float inner = 6;     // from the centre line: where the land starts, under the rails
    float outer = 60;    // where it ends: beyond the farthest prop
    float sink = 0.12f;  // below the road's surface
};

// In spline coordinates, like the road's segments.
Platform::MeshPtr BuildVergeMesh(const Platform::CubicBezierCurve& curve, const VergeLayout& layout);

class Verge : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Spline> spline;
    VergeLayout layout;
    Platform::MaterialPtr material;

    void Build();
    const std::vector<Platform::Ref<Platform::GameObject>>& segments() const { return segments_; }

private:
    std::vector<Platform::Ref<Platform::GameObject>> segments_;
};

}  // namespace Racer::Scenes
