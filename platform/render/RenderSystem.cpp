/*
 * Hooks Render into the world's render phase and owns the GPU state behind it. A frame is one
 * Frame object handed in turn to Cull, Plan, DrawCamera and Grade, so their order matters. Without
 * a display gpu_ stays null: Render ends after culling and both TextureId lookups give 0. Nested
 * systems remember the one before them in previous_, which becomes current again when the newest
 * goes.
 */
#include "platform/render/RenderSystem.h"

#include <utility>
#include <vector>

#include "platform/render/Display.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderGpu.h"
#include "platform/runtime/World.h"

namespace Platform {
namespace {
RenderSystem* g_current = nullptr;
}  // namespace

RenderSystem::RenderSystem(World& world, Display* display) : world_(world), display_(display), previous_(g_current) {
    g_current = this;
    if (display_) {
        display_->MakeCurrent();
        gpu_ = std::make_unique<Gpu>();
    }
    systemId_ = world_.AddSystem(World::Phase::Render, [this] { Render(); });
}

RenderSystem::~RenderSystem() {
    // Unhooked first, so the render phase cannot call into a system whose GPU state is being
    // freed. The context is then made current because GL deletes names in the current one.
    world_.RemoveSystem(systemId_);
    if (display_) display_->MakeCurrent();
    gpu_.reset();
    if (g_current == this) g_current = previous_;
}

RenderSystem* RenderSystem::Current() {
    return g_current;
}

unsigned RenderSystem::TextureId(const Texture2DPtr& t) {
    return gpu_ && t ? gpu_->Texture(t) : 0;
}
unsigned RenderSystem::TextureId(const RenderTexturePtr& t) {
    if (!gpu_ || !t) return 0;
    Gpu::GpuTarget* g = gpu_->Target(t);
    return g ? g->color : 0;
}

bool RenderSystem::CompileAllShaders(std::string* log) {
    if (!gpu_) {
        if (log) *log = "no GL context";
        return false;
    }
    bool ok = true;
    for (const Shader* s : Shader::All())
        if (!gpu_->Get(*s, log)) ok = false;
    return ok;
}

void RenderSystem::Prewarm() {
    if (!gpu_) return;
    display_->MakeCurrent();
    CompileAllShaders(nullptr);
    // The game reads visibility (a car out of view is not simulated): this frame is not one the
    // player sees, so what the last real frame saw stands.
    std::vector<std::pair<Renderer*, bool>> seen;
    for (Renderer* r : Renderer::All()) seen.emplace_back(r, r->isVisible());
    const Stats stats = stats_;
    warming_ = true;
    Render();
    warming_ = false;
    for (const auto& [r, visible] : seen) r->SetVisible(visible);
    stats_ = stats;
    // Plan left the one-pixel scissor on for the warming frame; GL keeps it until told otherwise.
    glDisable(GL_SCISSOR_TEST);
    // Waits for the GL work to complete, so its cost falls here and not on the next frame.
    glFinish();
}

void RenderSystem::Render() {
    stats_ = {};
    Frame f;
    Cull(f);
    if (!gpu_) return;
    display_->MakeCurrent();
    if (++gpu_->frame % 120 == 0) gpu_->Purge();
    Plan(f);
    for (const Camera* cam : f.cameras) DrawCamera(f, *cam);
    Grade(f);
}

}  // namespace Platform
