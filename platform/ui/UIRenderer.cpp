#include "platform/ui/UIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/render/Display.h"
#include "platform/render/GLProgram.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/text/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ITexture.h"
#include "platform/ui/Sprite.h"

namespace Platform::UI {

namespace {

// Appends to the renderer's own batch list, so the first triangles of one canvas can join the last
// batch of the canvas before it. The mesh is shared by all graphics: each one must be emitted
// before the next is built.
struct Walker {
    std::vector<UIBatch>& out;
    UIMesh& mesh;
    float pixelsPerUnit;
    int graphics_ = 0;

    // A triangle whose three corners are fully transparent leaves the picture as it was under
    // this blending, yet a software rasteriser still blends every pixel it covers: invisible
    // full-screen touch areas and faded-out panels cost whole screens of fill. They are left out.
    static bool Invisible(const UIVertex* t, float alpha) {
        // Written as "not greater than zero" so that a NaN alpha also counts as invisible.
        return !(t[0].color.a * alpha > 0) && !(t[1].color.a * alpha > 0) && !(t[2].color.a * alpha > 0);
    }

    // A triangle that only reads the page's white texel is its vertex colour: it goes into a
    // plain batch, drawn without sampling (the filtered fetch is most of a panel pixel's cost).
    static bool Plain(const UIVertex* t, const UITextureRef& texture, const Vector2& white) {
        // The comparison is exact: only vertices carrying the very value WhiteUV returns qualify,
        // and a coordinate merely close to it is still sampled.
        return texture.sprite == &Sprites::Page() && t[0].uv == white && t[1].uv == white && t[2].uv == white;
    }

    void Emit(const Matrix4x4& m, float alpha) {
        const Vector2 white = Sprites::WhiteUV();
        for (UIMesh::Part& part : mesh.parts) {
            // Rounds down to whole triangles: 8 vertices give 6, and the last two are ignored.
            const size_t n = part.vertices.size() / 3 * 3;
            for (size_t i = 0; i < n; i += 3) {
                const UIVertex* tri = &part.vertices[i];
                if (Invisible(tri, alpha)) continue;
                const UITextureRef texture = Plain(tri, part.texture, white) ? UITextureRef{} : part.texture;
                // Only the last batch may be extended, since joining an earlier one would change
                // the paint order. Textures A, B, A therefore make three batches.
                if (out.empty() || !(out.back().texture == texture)) out.push_back(UIBatch{texture, {}});
                auto& dst = out.back().vertices;
                for (int k = 0; k < 3; ++k) {
                    UIVertex v = tri[k];
                    const float x = v.position.x, y = v.position.y;
                    // Matrices are indexed column first, so m[3] is the translation. Local z is
                    // taken as 0 and the resulting z is dropped.
                    v.position = Vector2(m[0][0] * x + m[1][0] * y + m[3][0], m[0][1] * x + m[1][1] * y + m[3][1]);
                    v.color.a *= alpha;
                    dst.push_back(v);
                }
            }
        }
    }

    // Handles one element and then its subtree. Graphics are collected first and drawn after the
    // component loop, because a group or a disabled canvas found later in the list still affects
    // all of them.
    void Visit(Transform& t, const Rect& parentRect, const Matrix4x4& parentMatrix, float parentAlpha, bool isRoot) {
        GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        // One pass over the components: this runs for every element every frame.
        RectTransform* rt = nullptr;
        Graphic* graphics[4];
        int graphicCount = 0;
        std::vector<Graphic*> more;  // past four graphics on one object (allocates only then)
        float alpha = parentAlpha;
        const Component* own_transform = &t;
        for (const auto& c : go.components()) {
            Component* comp = c.get();
            // dynamic_cast is the cost here; the Transform, on every object, needs none.
            if (comp == own_transform || comp->destroyPending()) continue;
            if (!rt)
                if (auto* r = dynamic_cast<RectTransform*>(comp)) {
                    rt = r;
                    continue;
                }
            if (auto* g = dynamic_cast<Graphic*>(comp)) {
                if (!g->enabled()) continue;
                if (graphicCount < 4)
                    graphics[graphicCount++] = g;
                else
                    more.push_back(g);
            } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
                if (!group->enabled()) continue;
                // With a parent alpha of 0.5 and a group alpha of 0.8, the result is 0.4, or 0.8
                // when the group ignores its parents.
                if (group->ignoreParentGroups) alpha = 1.0f;
                alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            } else if (auto* nested = dynamic_cast<Canvas*>(comp)) {
                if (!isRoot && !nested->enabled()) return;
            }
        }
        if (alpha <= 0) return;
        // An object with no RectTransform keeps this empty rectangle, which its children then
        // receive as their parent rectangle.
        Rect own{};
        if (rt) {
            if (isRoot) {
                own = rt->rect();  // fits the root canvas to the screen
            } else {
                rt->LayoutIn(parentRect);
                own = rt->RectIn(parentRect);
            }
        }
        // The root starts from its world matrix and descendants multiply their local transforms
        // onto it. The length of the first column is the horizontal scale even under rotation in
        // the plane: a scale of 2 turned by 90 degrees gives (0, 2), whose length is still 2.
        const Matrix4x4 m = isRoot ? t.localToWorldMatrix()
                                   : parentMatrix * Math3D::TRS(t.localPosition, t.localRotation, t.localScale);
        // Screen pixels per local unit picks the text bake.
        const float ppu = pixelsPerUnit * std::hypot(m[0][0], m[0][1]);
        for (int i = 0; i < graphicCount + static_cast<int>(more.size()); ++i) {
            Graphic* g = i < graphicCount ? graphics[i] : more[static_cast<size_t>(i - graphicCount)];
            g->BuildMesh(mesh, own, ppu);
            ++graphics_;
            Emit(m, alpha);
        }
        for (Transform* c : t.children()) Visit(*c, own, m, alpha, false);
    }
};

}  // namespace

UIRenderer::UIRenderer() = default;

UIRenderer& UIRenderer::Shared() {
    static UIRenderer r;
    return r;
}

void UIRenderer::InstallOverlay() {
    // The static's initialiser runs once, so calling this for each new canvas still adds a single
    // overlay.
    static const int id = Renderer::AddOverlay([](int w, int h) { Shared().Draw(w, h); });
    (void)id;
}

size_t UIRenderer::vertexCount() const {
    size_t n = 0;
    for (const UIBatch& b : batches_) n += b.vertices.size();
    return n;
}

// Replaces the previous list. The empty rectangle and identity matrix passed for a root are
// placeholders: Visit uses the canvas's own rectangle and world matrix instead.
void UIRenderer::BuildBatches() {
    batches_.clear();
    graphicCount_ = 0;
    for (Canvas* c : Canvas::ActiveRootCanvases()) {
        Walker w{batches_, scratch_, 1.0f};
        w.Visit(c->transform(), Rect{}, Matrix4x4(1.0f), 1.0f, true);
        graphicCount_ += w.graphics_;
    }
}

// ---------------------------------------------------------------- GL

struct UIRenderer::GL {
    // Zero means not created yet. The capacity is in bytes, and a failure sticks until this record
    // is replaced, so a broken shader is reported once and not every frame.
    GLuint program = 0, plain = 0, vao = 0, vbo = 0, white = 0;
    GLint uScreen = -1, uTex = -1, uPlainScreen = -1;
    size_t capacity = 0;
    bool failed = false;
    unsigned context = 0;
};

// GL names are released by ReleaseGL while a context exists; this only frees the record.
UIRenderer::~UIRenderer() {
    delete gl_;
}

namespace {

#pragma pack(push, 1)
// Packed to 20 bytes: position at 0, texture coordinates at 8, colour at 16. The attribute offsets
// in Draw must match this layout.
struct PackedVertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};
#pragma pack(pop)

// Adding 0.5 rounds to nearest: 0.5 becomes 128, where plain truncation would give 127.
std::uint8_t Byte(float f) {
    return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// One source for desktop GL 3.3 and GLES 3.0: only the version line differs.
const char* kVertexBody = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Serves sprites and font atlases alike, because the atlas swizzle makes coverage read as white
// with alpha.
const char* kFragmentBody = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUV) * vColor;
}
)";
// Plain batches: a separate program rather than a branch, which a software rasteriser would
// pay for on both sides.
const char* kPlainFragmentBody = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

// The version directive has to come before any other code in a shader, so this goes in front of
// each body.
std::string Header() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

// Acts on the texture currently bound. Only level 0 is uploaded, and GL's default minifying filter
// expects mipmaps, without which the texture would be incomplete.
void SetSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A texture name made in an earlier context died with it: upload again.
template <class T>
void ForgetStale(const T& cached, unsigned context) {
    // The old name is not deleted: in the new context the same number may belong to another
    // texture.
    if (cached.glContext == context) return;
    cached.glTexture = 0;
    cached.glContext = context;
}

// Resolves a reference to a GL name, with the white texel as the fallback for an empty one. It may
// create or upload a texture and change the binding on the way, so the caller binds the result
// itself.
GLuint TextureFor(const UITextureRef& t, GLuint white, unsigned context) {
    if (t.external) return t.external->glId() ? t.external->glId() : white;
    if (const Sprite* s = t.sprite) {
        if (s->width <= 0 || s->height <= 0) return white;
        ForgetStale(*s, context);
        // A version change uploads into the existing name. Storage is specified afresh, so the
        // bitmap may also have changed size.
        if (!s->glTexture || s->glVersion != s->version) {
            if (!s->glTexture) glGenTextures(1, &s->glTexture);
            glBindTexture(GL_TEXTURE_2D, s->glTexture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s->width, s->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         s->pixels.data());
            SetSampling();
            s->glVersion = s->version;
        }
        return s->glTexture;
    }
    if (const FontAtlas* a = t.font) {
        ForgetStale(*a, context);
        if (!a->glTexture || a->glVersion != a->version) {
            if (!a->glTexture) glGenTextures(1, &a->glTexture);
            glBindTexture(GL_TEXTURE_2D, a->glTexture);
            // Atlas rows are one byte per pixel. With GL's default alignment of 4, a row 5 pixels
            // wide would be read as 8 bytes and the glyphs would shear.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a->width, a->height, 0, GL_RED, GL_UNSIGNED_BYTE, a->pixels.data());
            SetSampling();
            // Coverage in red: sample as white with that alpha.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            // Set one channel at a time because GLES 3.0 has no call for all four together.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
            a->glVersion = a->version;
        }
        return a->glTexture;
    }
    return white;
}

}  // namespace

void UIRenderer::Draw(int w, int h) {
    BuildBatches();
    const unsigned context = Display::ContextGeneration();
    if (gl_ && gl_->context != context) {
        // Made in a context that is gone: its names are dead, start over.
        delete gl_;
        gl_ = nullptr;
    }
    if (!gl_) {
        gl_ = new GL();
        gl_->context = context;
    }
    GL& g = *gl_;
    if (g.failed) return;
    if (!g.program) {
        std::string log;
        g.program = GLProgram::Build(Header() + kVertexBody, Header() + kFragmentBody, log);
        if (g.program) g.plain = GLProgram::Build(Header() + kVertexBody, Header() + kPlainFragmentBody, log);
        if (!g.program || !g.plain) {
            if (g.program) glDeleteProgram(g.program);
            g.program = 0;
            Log::Error("Interface shader failed: " + log + "; panels will not be drawn");
            g.failed = true;
            return;
        }
        g.uScreen = glGetUniformLocation(g.program, "uScreen");
        g.uTex = glGetUniformLocation(g.program, "uTex");
        g.uPlainScreen = glGetUniformLocation(g.plain, "uScreen");
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex), reinterpret_cast<void*>(16));
        const std::uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &g.white);
        glBindTexture(GL_TEXTURE_2D, g.white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        SetSampling();
        // The sprite page and both bakes of both interface fonts are made and uploaded with the
        // programs (while loading), not when a panel first shows them: a bake is milliseconds of
        // CPU in the frame that needs it.
        TextureFor(UITextureRef{&Sprites::Page(), nullptr, nullptr}, g.white, context);
        for (const FontStyle style : {FontStyle::Normal, FontStyle::Bold})
            if (auto font = Font::Default(style))
                for (const float size : {Font::kSmallBake, Font::kLargeBake})
                    if (const FontAtlas* atlas = font->AtlasFor(size))
                        TextureFor(UITextureRef{nullptr, atlas, nullptr}, g.white, context);
    }
    auto& pending = PendingTextureDeletes();
    for (const PendingTexture& p : pending)
        if (p.context == context) glDeleteTextures(1, &p.name);
    pending.clear();
    if (batches_.empty()) return;

    std::vector<PackedVertex> packed;
    packed.reserve(vertexCount());
    for (const UIBatch& b : batches_)
        for (const UIVertex& v : b.vertices)
            packed.push_back(PackedVertex{v.position.x, v.position.y, v.uv.x, v.uv.y, Byte(v.color.r), Byte(v.color.g),
                                          Byte(v.color.b), Byte(v.color.a)});

    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    glUseProgram(g.plain);
    glUniform2f(g.uPlainScreen, sw, sh);
    glUseProgram(g.program);
    glUniform2f(g.uScreen, sw, sh);
    glUniform1i(g.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const size_t bytes = packed.size() * sizeof(PackedVertex);
    if (bytes > g.capacity) {
        g.capacity = std::max(bytes, g.capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), packed.data());
    GLint first = 0;
    GLuint bound = g.program;
    bool blending = true;
    auto blend = [&](bool on) {
        if (on == blending) return;
        if (on)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        blending = on;
    };
    for (const UIBatch& b : batches_) {
        const bool plain = b.texture == UITextureRef{};
        if (const GLuint want = plain ? g.plain : g.program; want != bound) {
            glUseProgram(want);
            bound = want;
        }
        const auto count = static_cast<GLint>(b.vertices.size());
        if (!plain) {
            glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture, g.white, context));
            blend(true);
            glDrawArrays(GL_TRIANGLES, first, count);
        } else {
            // Runs of opaque triangles are drawn without blending: the picture is the same (an
            // alpha of one replaces), and a software rasteriser then skips the work already
            // queued for every tile such a run covers whole (the stretched world under a panel).
            const PackedVertex* v = packed.data() + first;
            auto opaque = [v](GLint i) { return v[i].a == 255 && v[i + 1].a == 255 && v[i + 2].a == 255; };
            for (GLint i = 0; i + 2 < count;) {
                const bool run = opaque(i);
                GLint j = i + 3;
                while (j + 2 < count && opaque(j) == run) j += 3;
                blend(!run);
                glDrawArrays(GL_TRIANGLES, first + i, j - i);
                i = j;
            }
        }
        first += count;
    }
    blend(true);
    // Leave the plain overlay state (blending on, no depth) for whatever draws next.
    glBindVertexArray(0);
    glUseProgram(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Dropping the record makes the next Draw create everything again. Textures cached on sprites and
// font atlases are not touched here.
void UIRenderer::ReleaseGL() {
    if (!gl_) return;
    if (gl_->program) glDeleteProgram(gl_->program);
    if (gl_->plain) glDeleteProgram(gl_->plain);
    if (gl_->vbo) glDeleteBuffers(1, &gl_->vbo);
    if (gl_->vao) glDeleteVertexArrays(1, &gl_->vao);
    if (gl_->white) glDeleteTextures(1, &gl_->white);
    delete gl_;
    gl_ = nullptr;
}

}  // namespace Platform::UI
