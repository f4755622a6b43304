/*
 * Makes one Rail object for each edge of the road, with the cross-section, spacing and materials
 * it needs. The strips hold a pointer to the spline, which must therefore outlive them. When a
 * segment is built, the override gives its collider the shared bouncy material.
 */
#include "scenes/Track/TrackRails.h"

#include <memory>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Material.h"
#include "platform/runtime/World.h"
#include "race/simulation/GroundStrip.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

constexpr float kThickness = 0.4f;
constexpr float kHeight = 5.0f;

// A rail strip whose segments bounce the cars that hit them.
class Rail : public GroundStrip {
public:
    PhysicsMaterialPtr bounce;

protected:
    // The base class handles the segment first, and the collider is looked up after that. A
    // segment without a mesh collider is left as it is.
    void OnSegmentBuilt(GameObject& segment, const CurvePtr& curve, const MeshPtr& mesh) override {
        GroundStrip::OnSegmentBuilt(segment, curve, mesh);
        if (auto* collider = segment.GetComponent<MeshCollider>()) collider->SetSharedMaterial(bounce);
    }
};

}  // namespace

void MakeRails(Spline& spline, float roadHalfWidth) {
    auto bounce = std::make_shared<PhysicsMaterial>("Rail");
    bounce->bounciness = 0.3f;
    bounce->dynamicFriction = bounce->staticFriction = 0.1f;
    const MaterialPtr paint = Material::Create("Standard", Color(0.85f, 0.85f, 0.88f));
    // The rail starts at the road's edge and grows outwards, taking no width from the road: a
    // half-width of 6 gives rails from 6 to 6.4 on either side. The profiles start at -0.5, below
    // the road line, so no gap shows under them.
    const float in = roadHalfWidth, out = roadHalfWidth + kThickness;
    // Each cross-section is walked with its outside on the left.
    const StripShape sides[] = {
        {{{-out, -0.5f}, {-out, kHeight}, {-in, kHeight}, {-in, -0.5f}}},
        {{{in, -0.5f}, {in, kHeight}, {out, kHeight}, {out, -0.5f}}},
    };
    for (const StripShape& shape : sides) {
        GameObject* go = World::Current().CreateObject("Rail");
        go->layer = kRailLayer;
        auto* rail = go->AddComponent<Rail>();
        rail->spline = &spline;
        rail->shape = shape;
        rail->ringSpacing = 4;
        rail->material = paint;
        rail->bounce = bounce;
        // Each rail has a surface of its own, while the paint and the bounce are shared by both.
        rail->surface = std::make_shared<Surface>();
    }
}

}  // namespace Racer::Scenes
