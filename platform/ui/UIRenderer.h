#pragma once
// Draws every active root canvas over the frame, canvases in sorting order and, inside each,
// elements in hierarchy order (parents before children, siblings in sibling order), so the
// last sibling is drawn on top. Group alpha multiplies into every vertex; a subtree whose
// group alpha is zero, or whose object is inactive, or below a disabled nested canvas, is
// skipped.
//
// BuildBatches() does all the work that needs no GL (layout, meshes, batching by texture) and
// can run headless; Draw() builds and then submits the batches through GL 3.3 core (or
// GLES 3), uploading sprite and font-atlas textures on first use.
#include <vector>

#include "platform/ui/Graphic.h"

namespace Platform::UI {

// Triangles in screen pixels (origin lower-left) sharing one texture.
struct UIBatch {
    UITextureRef texture;
    std::vector<UIVertex> vertices;
};

class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // The instance the frame's overlay uses.
    static UIRenderer& Shared();
    // Registers Shared() as a renderer overlay, once per process; every root canvas calls it on
    // creation, so panels draw without further wiring. Headless runs never call overlays.
    static void InstallOverlay();

    void BuildBatches();
    const std::vector<UIBatch>& batches() const { return batches_; }
    int graphicCount() const { return graphicCount_; }
    size_t vertexCount() const;

    // Needs a current GL context; w, h: the framebuffer size in pixels (the layout's Screen
    // size maps onto it, so a high-density framebuffer is filled).
    void Draw(int w, int h);
    // Frees GL objects; call with the context current before it goes away.
    void ReleaseGL();

private:
    struct GL;
    std::vector<UIBatch> batches_;
    UIMesh scratch_;
    int graphicCount_ = 0;
    GL* gl_ = nullptr;
};

}  // namespace Platform::UI
