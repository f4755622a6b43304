#pragma once
// Draws the particles of the ParticleSystem on its object as camera-facing quads.
#include "platform/render/Renderer.h"

namespace Platform {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();
    Bounds bounds() const override;
    bool empty() const override;
    void BuildGeometry(const ViewInfo& view, std::vector<RenderVertex>& vertices,
                       std::vector<std::uint32_t>& indices) const override;

private:
    const ParticleSystem* system() const;
};

}  // namespace Platform
