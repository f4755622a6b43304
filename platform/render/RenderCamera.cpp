// Render step 3: one camera's picture. Clear or sky, then what it sees: opaque geometry grouped
// by shader and near to far, the sky where nothing covers it, then transparent geometry far to
// near; into its render texture, or the screen picture at the planned size.
#include <algorithm>

#include "platform/render/RenderFrame.h"
#include "platform/render/RenderGpu.h"
#include "platform/render/RenderSettings.h"

namespace Platform {

void RenderSystem::DrawCamera(Frame& f, const Camera& cam) {
    Gpu& g = *gpu_;
    const RenderSettings::State& look = RenderSettings::current();
    const Color amb = look.ambientLight;
    const Color fogC = look.fogColor;
    GLuint fbo = f.screenFbo;
    int w = f.sceneWidth, h = f.sceneHeight;
    // Screen cameras keep the screen's shape, whatever the size of the picture they draw.
    float aspect = static_cast<float>(f.screenWidth) / static_cast<float>(f.screenHeight);
    if (cam.targetTexture) {
        Gpu::GpuTarget* t = g.Target(cam.targetTexture);
        if (!t) return;
        fbo = t->fbo;
        w = t->w;
        h = t->h;
        aspect = static_cast<float>(w) / static_cast<float>(h);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    // The window keeps the opaque alpha of its clear, as the grading pass would write it.
    const GLboolean alpha = fbo == 0 ? GL_FALSE : GL_TRUE;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha);
    const Matrix4x4 view = cam.worldToCameraMatrix();
    const Matrix4x4 proj = Camera::Perspective(cam.fieldOfView, aspect, cam.nearClipPlane, cam.farClipPlane);
    const Matrix4x4 vp = proj * view;
    const ViewInfo info = cam.viewInfo();

    switch (cam.clearFlags) {
        case Camera::ClearFlags::SolidColor: {
            const Color c = cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case Camera::ClearFlags::Skybox:
            // The sky is drawn after opaque geometry, only where nothing covers it.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }

    // What this camera sees: opaque grouped by shader and near to far within a shader, so
    // the depth test rejects hidden fragments before they are shaded; then transparent far
    // to near.
    f.opaque.clear();
    f.transparent.clear();
    for (const Frame::Visible& v : f.visible) {
        if (std::find(v.seenBy.begin(), v.seenBy.end(), &cam) == v.seenBy.end()) continue;
        const Material* m = v.renderer->sharedMaterial().get();
        const bool t = m ? m->transparent() : false;
        (t ? f.transparent : f.opaque).push_back({&v, m, glm::length(v.bounds.center - info.position)});
    }
    std::stable_sort(f.opaque.begin(), f.opaque.end(), [](const Frame::Item& a, const Frame::Item& b) {
        const Shader* sa = a.m ? &a.m->shader() : nullptr;
        const Shader* sb = b.m ? &b.m->shader() : nullptr;
        if (sa != sb) return std::less<const Shader*>()(sa, sb);
        return a.distance < b.distance;
    });
    std::stable_sort(f.transparent.begin(), f.transparent.end(), [](const Frame::Item& a, const Frame::Item& b) {
        if (a.v->renderer->sortingOrder != b.v->renderer->sortingOrder)
            return a.v->renderer->sortingOrder < b.v->renderer->sortingOrder;
        return a.distance > b.distance;
    });

    const Gpu::Program* bound = nullptr;
    auto draw = [&](const Frame::Visible& v, const Material* m, bool blended) {
        static const Material fallback("Standard");
        if (!m) m = &fallback;
        Gpu::Program* p = g.Get(m->shader());
        if (!p) return;
        if (p != bound) {
            glUseProgram(p->id);
            bound = p;
            glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, &vp[0][0]);
            glUniform3f(p->cameraPos, info.position.x, info.position.y, info.position.z);
            glUniform3f(p->sunDir, f.sunDir.x, f.sunDir.y, f.sunDir.z);
            glUniform3f(p->sunColor, f.sunColor.x, f.sunColor.y, f.sunColor.z);
            glUniform3f(p->ambient, amb.r, amb.g, amb.b);
            glUniform3f(p->fogColor, fogC.r, fogC.g, fogC.b);
            glUniform3f(p->fog, look.fogStartDistance, look.fogEndDistance, look.fog ? 1.0f : 0.0f);
        }
        Gpu::ApplyNamed(*p, m);
        glActiveTexture(GL_TEXTURE0);
        if (m->mainTexture) {
            glBindTexture(GL_TEXTURE_2D, g.Texture(m->mainTexture));
            glUniform1f(p->hasTex, 1.0f);
        } else {
            glBindTexture(GL_TEXTURE_2D, 0);
            glUniform1f(p->hasTex, 0.0f);
        }
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        if (MeshPtr mesh = v.renderer->drawMesh()) {
            Gpu::GpuMesh* gm = g.Upload(mesh);
            const Matrix4x4 model = v.renderer->drawMatrix();
            glUniformMatrix4fv(p->model, 1, GL_FALSE, &model[0][0]);
            // A mirroring scale flips the winding.
            const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            if (blended)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            glBindVertexArray(gm->vao);
            glDrawElements(GL_TRIANGLES, gm->count, GL_UNSIGNED_INT, nullptr);
        } else {
            g.dynVertices.clear();
            g.dynIndices.clear();
            v.renderer->BuildGeometry(info, g.dynVertices, g.dynIndices);
            if (g.dynIndices.empty()) return;
            g.scratch.clear();
            for (const auto& dv : g.dynVertices)
                RenderGpu::PutVertex(g.scratch, dv.position, dv.normal, dv.uv, dv.color);
            const Matrix4x4 model(1.0f);
            glUniformMatrix4fv(p->model, 1, GL_FALSE, &model[0][0]);
            glDisable(GL_CULL_FACE);
            glBindVertexArray(g.dynVao);
            glBindBuffer(GL_ARRAY_BUFFER, g.dynVbo);
            // Fresh storage for every upload: the previous draw may still read the old one.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.scratch.size() * sizeof(float)), g.scratch.data(),
                         GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.dynIndices.size() * sizeof(std::uint32_t)),
                         g.dynIndices.data(), GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.dynIndices.size()), GL_UNSIGNED_INT, nullptr);
        }
        ++stats_.drawCalls;
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (const Frame::Item& it : f.opaque) draw(*it.v, it.m, false);
    if (cam.clearFlags == Camera::ClearFlags::Skybox) {
        const Material* sky = look.skybox ? look.skybox.get() : &g.defaultSky;
        if (Gpu::Program* p = g.Get(*Shader::Find("Sky"))) {
            glUseProgram(p->id);
            bound = p;
            const Matrix4x4 inv = glm::inverse(vp);
            glUniformMatrix4fv(p->invViewProj, 1, GL_FALSE, &inv[0][0]);
            glUniform3f(p->cameraPos, info.position.x, info.position.y, info.position.z);
            Gpu::ApplyNamed(*p, sky);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glBindVertexArray(g.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);  // at the far plane: passes only on cleared depth
            glDepthMask(GL_TRUE);
            ++stats_.drawCalls;
        }
    }
    for (const Frame::Item& it : f.transparent) draw(*it.v, it.m, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace Platform
