#include "platform/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/GLProgram.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"

namespace Platform {
namespace {

RenderSystem* g_current = nullptr;

struct UniformSlot {
    std::string name;
    GLint location;
    GLenum type;
};

struct Program {
    const Shader* shader = nullptr;
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    std::vector<UniformSlot> named;  // "_Xxx" values resolved from material, globals, defaults
    // The renderer's own uniforms, looked up once at link time (-1: the shader has none).
    GLint viewProj = -1, model = -1, cameraPos = -1, sunDir = -1, sunColor = -1, ambient = -1, fogColor = -1, fog = -1,
          hasTex = -1, invViewProj = -1;
    GLint Loc(const std::string& n) const {
        auto it = locations.find(n);
        return it == locations.end() ? -1 : it->second;
    }
};

struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

struct GpuTexture {
    std::weak_ptr<Texture2D> owner;
    std::uint64_t version = 0;
    GLuint id = 0;
};

struct GpuTarget {
    std::weak_ptr<RenderTexture> owner;
    std::uint64_t version = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
};

constexpr GLsizei kStride = 12 * sizeof(float);

void SetupVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(8 * sizeof(float)));
}

void PutVertex(std::vector<float>& out, const Vector3& p, const Vector3& n, const Vector2& uv, const Color& c) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

}  // namespace

struct RenderSystem::Gpu {
    std::map<const Shader*, Program> programs;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture2D*, GpuTexture> textures;
    std::unordered_map<const RenderTexture*, GpuTarget> targets;
    GLuint emptyVao = 0;
    GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
    GpuTarget scene;  // the screen cameras' picture before grading
    bool screenHasDepth = false;
    bool screenHasAlpha = true;
    Material defaultGrading{"Hidden/PostProcessing"};
    Material defaultSky{"Sky"};
    std::vector<float> scratch;
    std::vector<RenderVertex> dynVertices;
    std::vector<std::uint32_t> dynIndices;
    long long frame = 0;

    Gpu() {
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &dynVao);
        glGenBuffers(1, &dynVbo);
        glGenBuffers(1, &dynIbo);
        glBindVertexArray(dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
        SetupVertexLayout();
        glBindVertexArray(0);
        // Screen cameras can draw straight into the window when it has a depth buffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint type = GL_NONE, bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                                  &bits);
        while (glGetError() != GL_NO_ERROR) {
        }
        screenHasDepth = bits >= 16;
        GLint alpha = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alpha);
        if (glGetError() != GL_NO_ERROR) alpha = 8;  // unknown: assume there is one
        screenHasAlpha = alpha > 0;
    }
    ~Gpu() {
        for (auto& [s, p] : programs)
            if (p.id) glDeleteProgram(p.id);
        for (auto& [k, m] : meshes) FreeMesh(m);
        for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
        for (auto& [k, t] : targets) FreeTarget(t);
        FreeTarget(scene);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &dynVao);
        glDeleteBuffers(1, &dynVbo);
        glDeleteBuffers(1, &dynIbo);
    }
    static void FreeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        m = {};
    }
    static void FreeTarget(GpuTarget& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t.fbo = t.color = t.depth = 0;
        t.w = t.h = 0;
    }

    Program* Get(const Shader& s, std::string* errors = nullptr) {
        auto it = programs.find(&s);
        if (it != programs.end()) return it->second.id ? &it->second : nullptr;
        Program& p = programs[&s];
        p.shader = &s;
        std::string log;
        p.id = GLProgram::Build(s.VertexSource(Shader::Language::Desktop330),
                                s.FragmentSource(Shader::Language::Desktop330), log);
        if (!p.id) {
            Log::Error("Shader " + s.name + " failed: " + log);
            if (errors) *errors += s.name + ": " + log + "\n";
            return nullptr;
        }
        GLint n = 0;
        glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &n);
        for (GLint i = 0; i < n; ++i) {
            char name[256];
            GLsizei len = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
            const std::string nm(name, static_cast<size_t>(len));
            const GLint loc = glGetUniformLocation(p.id, nm.c_str());
            p.locations[nm] = loc;
            if (!nm.empty() && nm[0] == '_' && nm != "_MainTex") p.named.push_back({nm, loc, type});
        }
        p.viewProj = p.Loc("u_ViewProj");
        p.model = p.Loc("u_Model");
        p.cameraPos = p.Loc("u_CameraPos");
        p.sunDir = p.Loc("u_SunDir");
        p.sunColor = p.Loc("u_SunColor");
        p.ambient = p.Loc("u_Ambient");
        p.fogColor = p.Loc("u_FogColor");
        p.fog = p.Loc("u_Fog");
        p.hasTex = p.Loc("u_HasTex");
        p.invViewProj = p.Loc("u_InvViewProj");
        glUseProgram(p.id);
        if (GLint t = p.Loc("_MainTex"); t >= 0) glUniform1i(t, 0);
        if (GLint t = p.Loc("u_Source"); t >= 0) glUniform1i(t, 0);
        return &p;
    }

    // Material value, else the global, else the shader's default.
    static Vector4 Resolve(const Shader& s, const Material* m, const std::string& name, bool isFloat) {
        if (m) {
            if (isFloat) {
                for (const auto& [k, x] : m->floats())
                    if (k == name) return Vector4(x, 0, 0, 0);
            } else {
                for (const auto& [k, x] : m->vectors())
                    if (k == name) return x;
            }
        }
        if (isFloat) {
            for (const auto& [k, x] : Shader::GlobalFloats())
                if (k == name) return Vector4(x, 0, 0, 0);
        } else {
            for (const auto& [k, x] : Shader::GlobalVectors())
                if (k == name) return x;
        }
        for (const auto& [k, x] : s.defaults)
            if (k == name) return x;
        return Vector4(0);
    }
    static void ApplyNamed(const Program& p, const Material* m) {
        for (const auto& u : p.named) {
            const Vector4 v = Resolve(*p.shader, m, u.name, u.type == GL_FLOAT);
            switch (u.type) {
                case GL_FLOAT:
                    glUniform1f(u.location, v.x);
                    break;
                case GL_FLOAT_VEC2:
                    glUniform2f(u.location, v.x, v.y);
                    break;
                case GL_FLOAT_VEC3:
                    glUniform3f(u.location, v.x, v.y, v.z);
                    break;
                case GL_FLOAT_VEC4:
                    glUniform4f(u.location, v.x, v.y, v.z, v.w);
                    break;
                default:
                    break;
            }
        }
    }

    GpuMesh* Upload(const MeshPtr& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        if (g.vao && !g.owner.expired() && g.owner.lock() == mesh && g.version == mesh->version()) return &g;
        if (g.vao) FreeMesh(g);
        const Mesh& m = *mesh;
        std::vector<Vector3> normals = m.normals;
        if (normals.size() != m.vertices.size()) {
            Mesh copy = m;
            copy.RecalculateNormals();
            normals = copy.normals;
        }
        scratch.clear();
        scratch.reserve(m.vertices.size() * 12);
        for (size_t i = 0; i < m.vertices.size(); ++i)
            PutVertex(scratch, m.vertices[i], normals[i], i < m.uv.size() ? m.uv[i] : Vector2(0),
                      i < m.colors.size() ? m.colors[i] : Color::white());
        std::vector<std::uint32_t> idx;
        idx.reserve(m.indices.size());
        for (auto i : m.indices)
            if (i < m.vertices.size()) idx.push_back(i);
        idx.resize(idx.size() / 3 * 3);
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        SetupVertexLayout();
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(idx.size());
        g.owner = mesh;
        g.version = mesh->version();
        return &g;
    }

    GLuint Texture(const Texture2DPtr& t) {
        GpuTexture& g = textures[t.get()];
        if (g.id && g.owner.lock() == t && g.version == t->version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool r8 = t->format() == Texture2D::Format::R8;
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, t->width(), t->height(), 0, r8 ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, t->pixels().data());
        const GLint filter = t->filterMode == Texture2D::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.owner = t;
        g.version = t->version();
        return g.id;
    }

    static bool Resize(GpuTarget& t, int w, int h, bool depth) {
        if (t.fbo && t.w == w && t.h == h) return true;
        FreeTarget(t);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        if (depth) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        t.w = w;
        t.h = h;
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!ok) Log::Error("Render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
        return ok;
    }

    GpuTarget* Target(const RenderTexturePtr& rt) {
        GpuTarget& g = targets[rt.get()];
        if (g.fbo && (g.owner.lock() != rt || g.version != rt->version())) FreeTarget(g);
        if (!rt->IsCreated()) rt->Create();
        g.owner = rt;
        g.version = rt->version();
        if (!Resize(g, rt->width(), rt->height(), rt->depth() > 0)) return nullptr;
        return &g;
    }

    void Purge() {
        for (auto it = meshes.begin(); it != meshes.end();)
            if (it->second.owner.expired()) {
                FreeMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        for (auto it = textures.begin(); it != textures.end();)
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        for (auto it = targets.begin(); it != targets.end();)
            if (it->second.owner.expired()) {
                FreeTarget(it->second);
                it = targets.erase(it);
            } else {
                ++it;
            }
    }
};

RenderSystem::RenderSystem(World& world, Display* display) : world_(world), display_(display), previous_(g_current) {
    g_current = this;
    if (display_) {
        display_->MakeCurrent();
        gpu_ = std::make_unique<Gpu>();
    }
    systemId_ = world_.AddSystem(World::Phase::Render, [this] { Render(); });
}

RenderSystem::~RenderSystem() {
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
    GpuTarget* g = gpu_->Target(t);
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

namespace {
struct Visible {
    Renderer* renderer;
    Bounds bounds;
    std::vector<const Camera*> seenBy;
};
}  // namespace

void RenderSystem::Render() {
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    stats_ = {};
    stats_.cameras = static_cast<int>(cams.size());

    // Culling, in every mode.
    std::vector<Visible> visible;
    for (Renderer* r : Renderer::All()) {
        r->SetVisible(false);
        if (!r->isActiveAndEnabled() || r->empty()) continue;
        Visible v{r, r->bounds(), {}};
        const int layer = r->gameObject().layer;
        for (const Camera* c : cams)
            if (c->CanSee(v.bounds, layer)) v.seenBy.push_back(c);
        if (!v.seenBy.empty()) {
            r->SetVisible(true);
            visible.push_back(std::move(v));
        }
    }
    stats_.visible = static_cast<int>(visible.size());
    if (!gpu_) return;

    Gpu& g = *gpu_;
    display_->MakeCurrent();
    if (++g.frame % 120 == 0) g.Purge();
    const int sw = std::max(display_->width(), 1), sh = std::max(display_->height(), 1);

    // The grading of the last screen camera that asks for one, else the default. When it leaves
    // colours as they are, the screen cameras draw straight into the window: no intermediate
    // picture and no full-screen pass.
    const Material* grading = &g.defaultGrading;
    for (const Camera* cam : cams)
        if (!cam->targetTexture && cam->postProcessMaterial) grading = cam->postProcessMaterial.get();
    const Shader& gradingShader = grading->shader().name.rfind("Hidden/", 0) == 0 || !grading->shader().world
                                      ? grading->shader()
                                      : *Shader::Find("Hidden/PostProcessing");
    bool identity = gradingShader.name == "Hidden/Blit";
    if (gradingShader.name == "Hidden/PostProcessing") {
        auto value = [&](const char* n) { return Gpu::Resolve(gradingShader, grading, n, true).x; };
        identity = Grading::IsIdentity(value("_Saturation"), value("_Contrast"), value("_Brightness"),
                                       value("_DarkenStrength"));
    }
    const bool direct = identity && g.screenHasDepth;
    if (!direct) g.Resize(g.scene, sw, sh, true);
    const GLuint screenFbo = direct ? 0 : g.scene.fbo;

    // The screen picture starts black and opaque. Its colour clear is skipped when the first
    // screen camera writes every pixel anyway (its own clear, or sky behind the opaque
    // geometry) and no alpha has to be made opaque (the grading pass does it, or the window
    // keeps none).
    const Shader& skyShader = *Shader::Find("Sky");
    const Camera* firstOnScreen = nullptr;
    for (const Camera* cam : cams)
        if (!cam->targetTexture) {
            firstOnScreen = cam;
            break;
        }
    const bool covered =
        firstOnScreen && (firstOnScreen->clearFlags == Camera::ClearFlags::SolidColor ||
                          (firstOnScreen->clearFlags == Camera::ClearFlags::Skybox && g.Get(skyShader)));
    const bool clearColour = !covered || (direct && g.screenHasAlpha);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
    glViewport(0, 0, sw, sh);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(clearColour ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);

    // Scene-wide values.
    Vector3 sunDir = Math3D::Normalized(Vector3(0.35f, -0.8f, 0.5f));
    Vector3 sunColor(1.0f, 0.97f, 0.9f);
    for (Light* l : Light::All())
        if (l->isActiveAndEnabled()) {
            sunDir = l->transform().forward();
            sunColor = Vector3(l->color.r, l->color.g, l->color.b) * l->intensity;
            break;
        }
    const Color amb = RenderSettings::ambientLight;
    const Color fogC = RenderSettings::fogColor;

    struct Item {
        const Visible* v;
        const Material* m;
        float distance;  // camera to the centre of the bounds
    };
    std::vector<Item> opaque, transparent;
    for (const Camera* cam : cams) {
        GLuint fbo = screenFbo;
        int w = sw, h = sh;
        if (cam->targetTexture) {
            GpuTarget* t = g.Target(cam->targetTexture);
            if (!t) continue;
            fbo = t->fbo;
            w = t->w;
            h = t->h;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        glDepthMask(GL_TRUE);
        // The window keeps the opaque alpha of its clear, as the grading pass would write it.
        const GLboolean alpha = fbo == 0 ? GL_FALSE : GL_TRUE;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, alpha);
        const Matrix4x4 view = cam->worldToCameraMatrix();
        const Matrix4x4 proj = Camera::Perspective(cam->fieldOfView, static_cast<float>(w) / static_cast<float>(h),
                                                   cam->nearClipPlane, cam->farClipPlane);
        const Matrix4x4 vp = proj * view;
        const ViewInfo info = cam->viewInfo();

        switch (cam->clearFlags) {
            case Camera::ClearFlags::SolidColor: {
                const Color c = cam->backgroundColor;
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
        opaque.clear();
        transparent.clear();
        for (const Visible& v : visible) {
            if (std::find(v.seenBy.begin(), v.seenBy.end(), cam) == v.seenBy.end()) continue;
            const Material* m = v.renderer->sharedMaterial().get();
            const bool t = m ? m->transparent() : false;
            (t ? transparent : opaque).push_back({&v, m, glm::length(v.bounds.center - info.position)});
        }
        std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
            const Shader* sa = a.m ? &a.m->shader() : nullptr;
            const Shader* sb = b.m ? &b.m->shader() : nullptr;
            if (sa != sb) return std::less<const Shader*>()(sa, sb);
            return a.distance < b.distance;
        });
        std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
            if (a.v->renderer->sortingOrder != b.v->renderer->sortingOrder)
                return a.v->renderer->sortingOrder < b.v->renderer->sortingOrder;
            return a.distance > b.distance;
        });

        const Program* bound = nullptr;
        auto draw = [&](const Visible& v, const Material* m, bool blended) {
            static const Material fallback("Standard");
            if (!m) m = &fallback;
            Program* p = g.Get(m->shader());
            if (!p) return;
            if (p != bound) {
                glUseProgram(p->id);
                bound = p;
                glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, &vp[0][0]);
                glUniform3f(p->cameraPos, info.position.x, info.position.y, info.position.z);
                glUniform3f(p->sunDir, sunDir.x, sunDir.y, sunDir.z);
                glUniform3f(p->sunColor, sunColor.x, sunColor.y, sunColor.z);
                glUniform3f(p->ambient, amb.r, amb.g, amb.b);
                glUniform3f(p->fogColor, fogC.r, fogC.g, fogC.b);
                glUniform3f(p->fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                            RenderSettings::fog ? 1.0f : 0.0f);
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
                GpuMesh* gm = g.Upload(mesh);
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
                for (const auto& dv : g.dynVertices) PutVertex(g.scratch, dv.position, dv.normal, dv.uv, dv.color);
                const Matrix4x4 model(1.0f);
                glUniformMatrix4fv(p->model, 1, GL_FALSE, &model[0][0]);
                glDisable(GL_CULL_FACE);
                glBindVertexArray(g.dynVao);
                glBindBuffer(GL_ARRAY_BUFFER, g.dynVbo);
                // Fresh storage for every upload: the previous draw may still read the old one.
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.scratch.size() * sizeof(float)),
                             g.scratch.data(), GL_STREAM_DRAW);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(g.dynIndices.size() * sizeof(std::uint32_t)), g.dynIndices.data(),
                             GL_STREAM_DRAW);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.dynIndices.size()), GL_UNSIGNED_INT, nullptr);
            }
            ++stats_.drawCalls;
        };
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        for (const Item& it : opaque) draw(*it.v, it.m, false);
        if (cam->clearFlags == Camera::ClearFlags::Skybox) {
            const Material* sky = RenderSettings::skybox ? RenderSettings::skybox.get() : &g.defaultSky;
            if (Program* p = g.Get(skyShader)) {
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
        for (const Item& it : transparent) draw(*it.v, it.m, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Colour grading of the screen picture into the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, sw, sh);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (!direct)
        if (Program* p = g.Get(gradingShader)) {
            glUseProgram(p->id);
            Gpu::ApplyNamed(*p, grading);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, g.scene.color);
            glBindVertexArray(g.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        }
    glBindVertexArray(0);
    glUseProgram(0);
    glFrontFace(GL_CCW);
    // Overlays get plain state: no depth, alpha blending on.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Renderer::RunOverlays(sw, sh);
    glDisable(GL_BLEND);
}

}  // namespace Platform
