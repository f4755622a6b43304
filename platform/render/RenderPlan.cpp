// Render step 2: how this frame reaches the window. Chooses the grading, the size of the screen
// cameras' picture (the render scale), whether they can draw straight into the window, clears
// the screen picture and gathers the scene-wide light.
#include <algorithm>
#include <cmath>

#include "platform/render/Display.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderGpu.h"

namespace Platform {

void RenderSystem::Plan(Frame& f) {
    Gpu& g = *gpu_;
    f.screenWidth = std::max(display_->width(), 1);
    f.screenHeight = std::max(display_->height(), 1);
    const float scale = QualitySettings::EffectiveRenderScale(f.screenWidth, f.screenHeight);
    f.sceneWidth = f.screenWidth;
    f.sceneHeight = f.screenHeight;
    if (scale < 1.0f) {
        f.sceneWidth = std::max(1, static_cast<int>(std::lround(f.screenWidth * scale)));
        f.sceneHeight = std::max(1, static_cast<int>(std::lround(f.screenHeight * scale)));
    }
    const bool scaled = f.sceneWidth != f.screenWidth || f.sceneHeight != f.screenHeight;

    // The grading of the last screen camera that asks for one, else the default. When it leaves
    // colours as they are and the picture is full size, the screen cameras draw straight into
    // the window: no intermediate picture and no full-screen pass. A scaled picture that needs
    // no grading is only stretched (the cheaper blit).
    f.grading = &g.defaultGrading;
    for (const Camera* cam : f.cameras)
        if (!cam->targetTexture && cam->postProcessMaterial) f.grading = cam->postProcessMaterial.get();
    f.gradingShader = f.grading->shader().name.rfind("Hidden/", 0) == 0 || !f.grading->shader().world
                          ? &f.grading->shader()
                          : Shader::Find("Hidden/PostProcessing");
    bool identity = f.gradingShader->name == "Hidden/Blit";
    if (f.gradingShader->name == "Hidden/PostProcessing") {
        auto value = [&](const char* n) { return Gpu::Resolve(*f.gradingShader, f.grading, n, true).x; };
        identity = Grading::IsIdentity(value("_Saturation"), value("_Contrast"), value("_Brightness"),
                                       value("_DarkenStrength"));
    }
    if (identity)
        f.gradingShader = Shader::Find("Hidden/Blit");
    else if (scaled && f.gradingShader->name == "Hidden/PostProcessing")
        f.gradingShader = Shader::Find("Hidden/PostProcessingStretched");
    f.direct = identity && g.screenHasDepth && !scaled;
    if (!f.direct) g.Resize(g.scene, f.sceneWidth, f.sceneHeight, true);
    f.screenFbo = f.direct ? 0 : g.scene.fbo;
    stats_.sceneWidth = f.sceneWidth;
    stats_.sceneHeight = f.sceneHeight;

    // The screen picture starts black and opaque. Its colour clear is skipped when the first
    // screen camera writes every pixel anyway (its own clear, or sky behind the opaque
    // geometry) and no alpha has to be made opaque (the grading pass does it, or the window
    // keeps none).
    const Camera* firstOnScreen = nullptr;
    for (const Camera* cam : f.cameras)
        if (!cam->targetTexture) {
            firstOnScreen = cam;
            break;
        }
    const bool covered =
        firstOnScreen && (firstOnScreen->clearFlags == Camera::ClearFlags::SolidColor ||
                          (firstOnScreen->clearFlags == Camera::ClearFlags::Skybox && g.Get(*Shader::Find("Sky"))));
    const bool clearColour = !covered || (f.direct && g.screenHasAlpha);
    glBindFramebuffer(GL_FRAMEBUFFER, f.screenFbo);
    glViewport(0, 0, f.sceneWidth, f.sceneHeight);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(clearColour ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    // Prewarm's frame: every clear and draw after this touches one pixel, so the frame costs its
    // uploads and shader compiles but next to no filling.
    if (warming_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
    }

    // Scene-wide light: the first enabled light, else a default sun.
    f.sunDir = Math3D::Normalized(Vector3(0.35f, -0.8f, 0.5f));
    f.sunColor = Vector3(1.0f, 0.97f, 0.9f);
    for (Light* l : Light::All())
        if (l->isActiveAndEnabled()) {
            f.sunDir = l->transform().forward();
            f.sunColor = Vector3(l->color.r, l->color.g, l->color.b) * l->intensity;
            break;
        }
}

}  // namespace Platform
