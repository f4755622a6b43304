#pragma once
// The forward renderer, hooked into the World's render phase. A frame runs in four steps, one
// file each:
//   Cull (RenderCull.cpp): every renderer against every enabled camera, also headless, so
//     Renderer::isVisible means the same in every mode;
//   Plan (RenderPlan.cpp): the grading, the render scale and where the screen cameras draw;
//   DrawCamera (RenderCamera.cpp), per camera: sky or clear, opaque geometry, then transparent
//     geometry back to front, into the camera's render texture or the screen picture;
//   Grade (RenderGrade.cpp): the screen picture graded and scaled up into the window, then
//     the overlays (panels, text) at full size.
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace Platform {

class World;
class Display;
class Camera;

class RenderSystem {
public:
    RenderSystem(World& world, Display* display = nullptr);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The newest live render system, if any.
    static RenderSystem* Current();

    bool hasGpu() const { return gpu_ != nullptr; }
    // One frame (the render phase calls it).
    void Render();

    struct Stats {
        int cameras = 0;
        int visible = 0;    // renderers seen by at least one camera
        int drawCalls = 0;  // 0 headless
        // Size of the picture the screen cameras drew (the screen's when they draw straight
        // into the window); 0 headless.
        int sceneWidth = 0, sceneHeight = 0;
    };
    const Stats& stats() const { return stats_; }

    // GL texture names for the screen-space interface (0 headless).
    unsigned TextureId(const Texture2DPtr& t);
    unsigned TextureId(const RenderTexturePtr& t);

    // Compiles and links every built-in shader; false with the compiler's messages in `log`.
    bool CompileAllShaders(std::string* log);

    // Readies what the world shows before it is shown, so its first frames do not stall: links
    // every built-in shader and draws one frame clipped to a single pixel, which uploads every
    // mesh and texture that frame draws (panels included) and has the driver compile its code
    // for each state the frame uses. The picture is left unfinished; the next frame draws it.
    // Call while loading (after a scene is built, before its first frame is presented).
    void Prewarm();

private:
    struct Gpu;
    struct Frame;
    void Cull(Frame& f);
    void Plan(Frame& f);
    void DrawCamera(Frame& f, const Camera& cam);
    void Grade(const Frame& f);
    World& world_;
    bool warming_ = false;  // Prewarm's frame: everything is drawn into one pixel
    Display* display_;
    int systemId_ = 0;
    std::unique_ptr<Gpu> gpu_;
    Stats stats_;
    RenderSystem* previous_ = nullptr;
};

}  // namespace Platform
