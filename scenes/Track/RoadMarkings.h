#pragma once
// The paint on the race road: a solid edge line and red and white kerbs along both sides and a
// dashed centre line, one merged mesh per track curve (a draw call each, no collider), lying a
// hair above the road so the cars drive on the road itself. Built when the spline has changed.
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/spline/CubicBezierCurve.h"
#include "platform/spline/Spline.h"

namespace Racer::Scenes {

struct MarkingLayout {
    float halfWidth = 6;     // the road's
    float lift = 0.04f;      // above the road surface
    float edgeInset = 1.0f;  // the edge line's outer side, from the road's edge
    float edgeWidth = 0.25f;
    float kerbWidth = 0.6f;  // the kerb runs out to the road's edge
    float kerbLength = 2;    // one red or white block
    float dashLength = 3, dashGap = 4, dashWidth = 0.22f;
};

// In spline coordinates, like the road's segments; coloured by vertex.
Platform::MeshPtr BuildRoadMarkings(const Platform::CubicBezierCurve& curve, const MarkingLayout& layout);

class RoadMarkings : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Spline> spline;
    MarkingLayout layout;
    Platform::MaterialPtr material;

    void OnEnable() override { BuildIfChanged(); }
    void Start() override { BuildIfChanged(); }
    void BuildIfChanged();
    void Build();
    const std::vector<Platform::Ref<Platform::GameObject>>& segments() const { return segments_; }

private:
    std::vector<Platform::Ref<Platform::GameObject>> segments_;
    std::uint64_t builtAt_ = ~std::uint64_t(0);
};

}  // namespace Racer::Scenes
