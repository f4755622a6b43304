// Render step 4: the screen picture graded (or only stretched) into the window at full size,
// then the overlays (panels, text) on top, also at full size.
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderGpu.h"

namespace Platform {

void RenderSystem::Grade(const Frame& f) {
    Gpu& g = *gpu_;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.screenWidth, f.screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (!f.direct)
        if (Gpu::Program* p = g.Get(*f.gradingShader)) {
            glUseProgram(p->id);
            Gpu::ApplyNamed(*p, f.grading);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, g.scene.color);
            // A picture of the window's size, or exactly half of it, is stretched unfiltered: every
            // window pixel is one texel's copy (the cheapest stretch there is); other scales filter.
            const bool exact = (f.screenWidth == f.sceneWidth && f.screenHeight == f.sceneHeight) ||
                               (f.screenWidth == 2 * f.sceneWidth && f.screenHeight == 2 * f.sceneHeight);
            const GLint filter = exact ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glBindVertexArray(g.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            ++stats_.drawCalls;
        }
    glBindVertexArray(0);
    glUseProgram(0);
    glFrontFace(GL_CCW);
    // Overlays get plain state: no depth, alpha blending on.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Renderer::RunOverlays(f.screenWidth, f.screenHeight);
    glDisable(GL_BLEND);
}

}  // namespace Platform
