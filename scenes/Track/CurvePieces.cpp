/*
 * Replaces a track's dressing in one pass: the old pieces are detached, hidden and queued for
 * destruction, then each curve's mesh from `build` goes on a new child of `parent`.
 */
#include "scenes/Track/CurvePieces.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"

using namespace Platform;

namespace Racer::Scenes {

void RebuildCurvePieces(std::vector<Ref<GameObject>>& pieces, GameObject& parent, const Spline* spline,
                        const std::string& name, const CurveMeshBuilder& build, const MaterialPtr& material) {
    World& world = World::Current();
    // A reference whose object is already gone gives null and is skipped.
    for (auto& p : pieces)
        if (GameObject* go = p.get()) {
            go->transform().SetParent(nullptr, true);
            go->SetActive(false);
            world.Destroy(go);
        }
    pieces.clear();
    // With no spline the call just removes the old pieces.
    if (!spline) return;
    const Transform& frame = spline->transform();
    for (const CurvePtr& curve : spline->curves()) {
        GameObject* go = world.CreateObject(name + " " + std::to_string(curve->index()), &parent.transform());
        go->layer = parent.layer;
        // Set in world space after parenting, so the mesh lines up with the spline wherever
        // `parent` stands.
        go->transform().SetPositionAndRotation(frame.position(), frame.rotation());
        go->AddComponent<MeshFilter>()->SetMesh(build(*curve));
        auto* renderer = go->AddComponent<MeshRenderer>();
        if (material) renderer->SetSharedMaterial(material);
        renderer->shadowCastingMode = Renderer::ShadowCasting::Off;
        pieces.emplace_back(go);
    }
}

}  // namespace Racer::Scenes
