/*
 * Turns each curve of a spline into a child object with a mesh, a renderer and a concave collider.
 * Build discards the old segments, creates new ones and stores the spline's change counter.
 * BuildIfChanged compares that stored value with the current counter, so an unchanged spline is
 * not rebuilt when the strip is enabled or started.
 */
#include "platform/spline/SplineStrip.h"

#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"

namespace Platform {

void SplineStrip::BuildIfChanged() {
    if (spline && !upToDate()) Build();
}

void SplineStrip::Build() {
    World& world = World::Current();
    for (auto& s : segments_) {
        if (GameObject* go = s.get()) {
            go->transform().SetParent(nullptr, true);
            go->SetActive(false);
            world.Destroy(go);
        }
    }
    segments_.clear();
    // Without a spline the old segments are still removed; builtAt_ can stay, since upToDate() is
    // false without a spline.
    if (!spline) return;
    const Transform& frame = spline->transform();
    for (const CurvePtr& curve : spline->curves()) {
        GameObject* go =
            world.CreateObject(gameObject().name + " segment " + std::to_string(curve->index()), &transform());
        go->layer = gameObject().layer;
        // Vertices are in spline coordinates: the segment takes the spline's frame.
        go->transform().SetPositionAndRotation(frame.position(), frame.rotation());
        MeshPtr mesh = BuildStripMesh(*curve, shape, ringSpacing);
        go->AddComponent<MeshFilter>()->SetMesh(mesh);
        auto* renderer = go->AddComponent<MeshRenderer>();
        if (material) renderer->SetSharedMaterial(material);
        // Concave: the triangles themselves, seams smoothed so wheels roll across them.
        auto* collider = go->AddComponent<MeshCollider>();
        collider->SetConvex(false);
        collider->SetSharedMesh(mesh);
        // The hook gets the segment after its mesh, renderer and collider are set, but before
        // segments() lists it.
        OnSegmentBuilt(*go, curve, mesh);
        segments_.emplace_back(go);
    }
    builtAt_ = spline->changeCount();
}

}  // namespace Platform
