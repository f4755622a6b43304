#include "scenes/Track/TrackRails.h"

#include <memory>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"
#include "race/simulation/GroundStrip.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

constexpr float kHeight = 5.0f;
// What is drawn of a rail: a barrier low enough to see the roadside over. The collider keeps the
// full height, so a car off a ramp still cannot fly off the track.
constexpr float kBarrierHeight = 1.1f;

// A rail strip whose segments bounce the cars that hit them and draw only the low barrier.
class Rail : public GroundStrip {
public:
    PhysicsMaterialPtr bounce;
    StripShape barrier;

protected:
    void OnSegmentBuilt(GameObject& segment, const CurvePtr& curve, const MeshPtr& mesh) override {
        GroundStrip::OnSegmentBuilt(segment, curve, mesh);
        if (auto* collider = segment.GetComponent<MeshCollider>()) collider->SetSharedMaterial(bounce);
        if (auto* wall = segment.GetComponent<MeshRenderer>()) wall->SetEnabled(false);
        GameObject* look = GameObject::Create("Barrier", &segment.transform());
        look->layer = segment.layer;
        look->AddComponent<MeshFilter>()->SetMesh(BuildStripMesh(*curve, barrier, ringSpacing));
        look->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
};

}  // namespace

void MakeRails(Spline& spline, float roadHalfWidth) {
    auto bounce = std::make_shared<PhysicsMaterial>("Rail");
    bounce->bounciness = 0.3f;
    bounce->dynamicFriction = bounce->staticFriction = 0.1f;
    const MaterialPtr paint = Material::Create("Standard", Color(0.85f, 0.85f, 0.88f));
    const float in = roadHalfWidth, out = roadHalfWidth + kRailThickness;
    // Each cross-section is walked with its outside on the left.
    auto section = [](float a, float b, float h) { return StripShape{{{a, -0.5f}, {a, h}, {b, h}, {b, -0.5f}}}; };
    const StripShape sides[][2] = {
        {section(-out, -in, kHeight), section(-out, -in, kBarrierHeight)},
        {section(in, out, kHeight), section(in, out, kBarrierHeight)},
    };
    for (const auto& [shape, barrier] : sides) {
        GameObject* go = World::Current().CreateObject("Rail");
        go->layer = kRailLayer;
        auto* rail = go->AddComponent<Rail>();
        rail->spline = &spline;
        rail->shape = shape;
        rail->barrier = barrier;
        rail->ringSpacing = 4;
        rail->material = paint;
        rail->bounce = bounce;
        rail->surface = std::make_shared<Surface>();
    }
}

}  // namespace Racer::Scenes
