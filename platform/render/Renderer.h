#pragma once
// Base of everything that draws in the world: mesh, particle, trail, line and text renderers.
// Holds the materials, the world bounds used for culling and the visibility of last frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Types.h"
#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/IColored.h"

namespace Platform {

// Vertex of geometry built on the CPU every frame (billboards, ribbons, text).
struct RenderVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector2 uv{0, 0};
    Color color = Color::white();
};

// What a camera looks from, for geometry that faces it.
struct ViewInfo {
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
};

class Renderer : public Behaviour, public IColored {
public:
    ~Renderer() override;

    std::vector<MaterialPtr> sharedMaterials;
    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its first material, made on first use, so changing it leaves
    // other users of the shared material alone.
    MaterialPtr material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

    // The first material's "_Color"; setting it changes this renderer's own copy.
    Color GetColor() const override;
    void SetColor(const Color& c) override;

    // Drawn in ascending order among transparent geometry.
    int sortingOrder = 0;

    // How the renderer takes part in shadows and reflections. The forward renderer has neither
    // shadow maps nor reflection probes, so these are kept for the game's set-up code and change
    // nothing on screen.
    enum class ShadowCasting { Off, On, TwoSided, ShadowsOnly };
    enum class ReflectionProbes { Off, BlendProbes, BlendProbesAndSkybox, Simple };
    ShadowCasting shadowCastingMode = ShadowCasting::On;
    bool receiveShadows = true;
    ReflectionProbes reflectionProbeUsage = ReflectionProbes::BlendProbes;
    bool staticShadowCaster = false;

    // Seen by at least one camera in the last rendered frame (culling runs headless too).
    bool isVisible() const { return visible_; }
    // World-space box around what it draws; empty (zero extents at the origin) when nothing.
    virtual Bounds bounds() const = 0;
    // Nothing to draw now (no mesh, no particles, fewer than two points...).
    virtual bool empty() const = 0;

    // Mesh renderers draw a shared mesh with a model matrix; the others build world-space
    // geometry for each camera.
    virtual MeshPtr drawMesh() const { return nullptr; }
    virtual Matrix4x4 drawMatrix() const { return Matrix4x4(1.0f); }
    virtual void BuildGeometry(const ViewInfo&, std::vector<RenderVertex>&, std::vector<std::uint32_t>&) const {}

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Renderer*>& All() { return renderers_; }
    // Set by the render system's culling.
    void SetVisible(bool v) { visible_ = v; }

    // Called after the 3D passes and colour grading, before the frame is shown, with the size
    // of the target in pixels (the screen-space interface draws here). Returns an id.
    static int AddOverlay(std::function<void(int widthPx, int heightPx)> draw);
    static void RemoveOverlay(int id);
    static void RunOverlays(int widthPx, int heightPx);

private:
    void Unlist();
    bool visible_ = false;
    bool ownMaterial_ = false;
    bool listed_ = false;
    // Per thread, like the current world: objects register on the thread of their world.
    static inline thread_local std::vector<Renderer*> renderers_;
};

// A ribbon through points facing the viewer: trails and lines.
void BuildRibbon(const std::vector<Vector3>& points, const std::vector<float>& widths, const std::vector<Color>& colors,
                 const ViewInfo& view, std::vector<RenderVertex>& vertices, std::vector<std::uint32_t>& indices);

// Box around points grown by a margin.
Bounds BoundsOf(const std::vector<Vector3>& points, float margin);

}  // namespace Platform
