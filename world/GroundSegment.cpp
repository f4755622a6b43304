/*
 * Applies a place's materials and height to one piece of ground, using the renderer cached in
 * Awake.
 */
#include "world/GroundSegment.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"

namespace Racer {

void GroundSegment::Awake() {
    meshRenderer = GetComponent<Platform::MeshRenderer>();
}

void GroundSegment::Reset(const EnvironmentPtr& e) {
    // The base call stores the place in env, which the rest reads; a null place leaves the segment
    // as it was.
    EnvironmentElement::Reset(e);
    if (!env) return;
    if (Platform::MeshRenderer* r = meshRenderer.get()) r->SetSharedMaterial(env->groundMaterial);
    if (Platform::MeshRenderer* v = verge.get()) v->SetSharedMaterial(env->vergeMaterial);
    Platform::Vector3 p = transform().position();
    p.y = env->groundHeight;
    transform().SetPosition(p);
}

}  // namespace Racer
