#pragma once
// A ground strip: a cross-section extruded along a spline, one child segment per curve, each
// with its mesh drawn and a concave mesh collider on the strip's layer. The segments are built
// when the strip becomes active (or starts) after its spline changed; Build() forces it.
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/spline/Spline.h"
#include "platform/spline/StripMesh.h"

namespace Platform {

class Material;

class SplineStrip : public Behaviour {
public:
    Ref<Spline> spline;
    StripShape shape = StripShape::Road(6, 1);
    float ringSpacing = 2;
    std::shared_ptr<Material>
        material;  // drawn with; shared by the segments  // units between cross-sections along the curve

    void OnEnable() override { BuildIfChanged(); }
    void Start() override { BuildIfChanged(); }

    void Build();
    void BuildIfChanged();
    bool upToDate() const { return spline && builtAt_ == spline->changeCount(); }
    const std::vector<Ref<GameObject>>& segments() const { return segments_; }

protected:
    // Lets a game strip dress each segment (surface, material, ...).
    virtual void OnSegmentBuilt(GameObject& /*segment*/, const CurvePtr& /*curve*/, const MeshPtr& /*mesh*/) {}

private:
    std::vector<Ref<GameObject>> segments_;
    std::uint64_t builtAt_ = ~std::uint64_t(0);
};

}  // namespace Platform
