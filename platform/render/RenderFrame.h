#pragma once
// Inside the render system: what one frame's steps hand each other. Only the render system's
// own files include this.
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace Platform {

struct RenderSystem::Frame {
    struct Visible {
        Renderer* renderer;
        Bounds bounds;
        std::vector<const Camera*> seenBy;
    };
    struct Item {
        const Visible* v;
        const Material* m;
        float distance;  // camera to the centre of the bounds
    };

    // Cull
    std::vector<Camera*> cameras;  // enabled, in drawing order
    std::vector<Visible> visible;

    // Plan
    int screenWidth = 1, screenHeight = 1;  // the window's pixels
    int sceneWidth = 1, sceneHeight = 1;    // the screen cameras' picture
    const Material* grading = nullptr;
    const Shader* gradingShader = nullptr;  // the pass that takes the picture to the window
    bool direct = false;                    // screen cameras draw straight into the window
    unsigned screenFbo = 0;
    Vector3 sunDir{0}, sunColor{0};

    // DrawCamera (kept between cameras to reuse their storage)
    std::vector<Item> opaque, transparent;
};

}  // namespace Platform
