/*
 * Turns the live particles of the ParticleSystem on the same object into quads facing the camera.
 * The system is looked up on each call and may be absent, in which case there is nothing to draw.
 * Geometry is rebuilt from the current view and particle state.
 */
#include "platform/render/ParticleSystemRenderer.h"

#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"

namespace Platform {

ParticleSystemRenderer::ParticleSystemRenderer() {
    SetSharedMaterial(std::make_shared<Material>("Particles"));
}

const ParticleSystem* ParticleSystemRenderer::system() const {
    return GetComponent<ParticleSystem>();
}

bool ParticleSystemRenderer::empty() const {
    const auto* s = system();
    return !s || s->particles().empty();
}

Bounds ParticleSystemRenderer::bounds() const {
    const auto* s = system();
    // Without particles the bounds shrink to a point at the object.
    if (!s || s->particles().empty()) return {transform().position(), Vector3(0)};
    std::vector<Vector3> pts;
    float maxSize = 0;
    pts.reserve(s->particles().size());
    for (const auto& p : s->particles()) {
        pts.push_back(s->WorldPosition(p));
        maxSize = std::max(maxSize, p.size);
    }
    return BoundsOf(pts, maxSize * 0.5f);
}

void ParticleSystemRenderer::BuildGeometry(const ViewInfo& view, std::vector<RenderVertex>& vertices,
                                           std::vector<std::uint32_t>& indices) const {
    const auto* s = system();
    if (!s) return;
    // All quads share the view plane, so one normal pointing back at the camera serves them all.
    const Vector3 normal = -view.forward;
    for (const auto& p : s->particles()) {
        const Vector3 c = s->WorldPosition(p);
        const Vector3 r = view.right * (p.size * 0.5f), u = view.up * (p.size * 0.5f);
        // Taken before the four pushes, so indices stay right when the buffer already holds
        // vertices: the second quad of an empty buffer uses 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({c - r - u, normal, {0, 0}, p.color});
        vertices.push_back({c + r - u, normal, {1, 0}, p.color});
        vertices.push_back({c + r + u, normal, {1, 1}, p.color});
        vertices.push_back({c - r + u, normal, {0, 1}, p.color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace Platform
