/*
 * Turns meshes, textures, render textures and shaders into GL objects and hands them to the
 * drawing code. The caches are keyed by the source's address; meshes, textures and targets also
 * keep a weak pointer and a version, which tell whether an entry still matches its source. A draw
 * takes a program from Get, fills its material uniforms with ApplyNamed, then binds what Texture
 * and Upload return, while Target supplies the framebuffer for a camera that draws to a texture.
 * These lookups may change GL bindings when they build something, so callers bind after the
 * lookup. The GL context must be current from construction to destruction.
 */
#pragma once
// Inside the render system: the GL objects it keeps for meshes, textures, render targets and
// shader programs, made on first use, refreshed when their source changes version and freed
// when their source is gone. Only the render system's own files include this.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GL.h"
#include "platform/render/GLProgram.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Log.h"

namespace Platform {
namespace RenderGpu {

// The type picks the glUniform call in ApplyNamed and decides whether Resolve searches the float
// or the vector lists.
struct UniformSlot {
    std::string name;
    GLint location;
    GLenum type;
};

// An id of 0 in the cache marks a shader whose build failed.
struct Program {
    const Shader* shader = nullptr;
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    std::vector<UniformSlot> named;  // "_Xxx" values resolved from material, globals, defaults
    // The renderer's own uniforms, looked up once at link time (-1: the shader has none).
    GLint viewProj = -1, model = -1, cameraPos = -1, sunDir = -1, sunColor = -1, ambient = -1, fogColor = -1, fog = -1,
          hasTex = -1, invViewProj = -1;
    // GL silently ignores a uniform set at location -1, so callers can set a value without asking
    // whether the shader uses it.
    GLint Loc(const std::string& n) const {
        auto it = locations.find(n);
        return it == locations.end() ? -1 : it->second;
    }
};

// The weak owner lets the mesh die while its buffers are still cached. The count is of indices
// actually uploaded, which can be lower than the mesh's own.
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

// Depth stays 0 for a target made without a depth buffer. Width and height are those of the
// allocated storage, which DrawCamera uses for its viewport.
struct GpuTarget {
    std::weak_ptr<RenderTexture> owner;
    std::uint64_t version = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
};

// 3 position + 3 normal + 2 uv + 4 colour floats make 12, or 48 bytes. This, the offsets in
// SetupVertexLayout and the order in PutVertex must change together.
inline constexpr GLsizei kStride = 12 * sizeof(float);

// Records the layout in the bound vertex array and ties it to the buffer bound to GL_ARRAY_BUFFER
// at that moment, so both must be bound first. The attributes start at bytes 0, 12, 24 and 32, and
// locations 0 to 3 must match the shaders' inputs.
inline void SetupVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(8 * sizeof(float)));
}

inline void PutVertex(std::vector<float>& out, const Vector3& p, const Vector3& n, const Vector2& uv, const Color& c) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

}  // namespace RenderGpu

struct RenderSystem::Gpu {
    using Program = RenderGpu::Program;
    using GpuMesh = RenderGpu::GpuMesh;
    using GpuTexture = RenderGpu::GpuTexture;
    using GpuTarget = RenderGpu::GpuTarget;

    // Both map kinds keep their elements in place when others are added, so a pointer from Get,
    // Upload or Target survives later insertions. DrawCamera relies on this when it compares the
    // current program by address.
    std::map<const Shader*, Program> programs;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture2D*, GpuTexture> textures;
    std::unordered_map<const RenderTexture*, GpuTarget> targets;
    // The desktop core profile refuses to draw without a bound vertex array, even when no
    // attributes are read, as in the three-vertex sky draw.
    GLuint emptyVao = 0;
    // Shared by renderers that build their geometry for each draw; DrawCamera refills both buffers
    // every time.
    GLuint dynVao = 0, dynVbo = 0, dynIbo = 0;
    GpuTarget scene;  // the screen cameras' picture before grading
    bool screenHasDepth = false;
    bool screenHasAlpha = true;
    Material defaultGrading{"Hidden/PostProcessing"};
    // Used when the render settings hold no skybox.
    Material defaultSky{"Sky"};
    // Vertex floats on their way to GL, shared by Upload and the dynamic draws to reuse the
    // storage. Upload overwrites it, so nothing may be kept here across that call.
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
        // The index buffer binding belongs to the vertex array. Made while dynVao is bound, it
        // lets DrawCamera bind only dynVao and still upload indices to dynIbo.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo);
        RenderGpu::SetupVertexLayout();
        glBindVertexArray(0);
        // Screen cameras can draw straight into the window when it has a depth buffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint type = GL_NONE, bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        // Asking for the depth size of an attachment that does not exist is a GL error, so the
        // size is read only when there is one; otherwise bits stays 0.
        if (type != GL_NONE)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                                  &bits);
        // Empties the error queue, so that the check after the alpha query reports that query
        // alone.
        while (glGetError() != GL_NO_ERROR) {
        }
        screenHasDepth = bits >= 16;
        GLint alpha = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, Gl::kDefaultColorBuffer,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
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
    // GL ignores deletes of name 0, so a partly filled entry is fine here. The reset also clears
    // the owner and version, leaving the entry ready to be built again.
    static void FreeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        m = {};
    }
    // Zeroing the framebuffer name and size is what makes the next Resize build anew. Owner and
    // version stay as they were; Target writes them itself.
    static void FreeTarget(GpuTarget& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t.fbo = t.color = t.depth = 0;
        t.w = t.h = 0;
    }

    // Builds a program on its first request and returns null if that fails. The failure is logged,
    // and added to errors, only that first time; later requests find the entry with id 0 and
    // return null at once.
    Program* Get(const Shader& s, std::string* errors = nullptr) {
        auto it = programs.find(&s);
        if (it != programs.end()) return it->second.id ? &it->second : nullptr;
        // The entry is inserted before the build so that a failure is remembered and a broken
        // shader is not compiled again on each draw.
        Program& p = programs[&s];
        p.shader = &s;
        std::string log;
        // The version line follows the context: GLSL 3.30 core on the desktop, ES 3.00 in WebGL2.
        const Shader::Language language = Gl::IsDesktop() ? Shader::Language::Desktop330 : Shader::Language::Es300;
        p.id = GLProgram::Build(s.VertexSource(language), s.FragmentSource(language), log);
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
            // Names with a leading underscore are filled from materials by ApplyNamed. The main
            // texture is left out because it is a sampler: it needs a texture unit, not a material
            // value.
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
        // glUniform writes to the program in use, so this must come before the sampler settings.
        // It also leaves this program current, so a caller that tracks the current one has to bind
        // after Get.
        glUseProgram(p.id);
        // A sampler's unit is kept by the program, so setting it once is enough; DrawCamera then
        // binds the main texture on unit 0.
        if (GLint t = p.Loc("_MainTex"); t >= 0) glUniform1i(t, 0);
        if (GLint t = p.Loc("u_Source"); t >= 0) glUniform1i(t, 0);
        return &p;
    }

    // Material value, else the global, else the shader's default.
    static Vector4 Resolve(const Shader& s, const Material* m, const std::string& name, bool isFloat) {
        // The uniform's type chooses the list, so a value stored under the same name in the other
        // list is not found. A float travels in x: 0.5 comes back as (0.5, 0, 0, 0), and
        // ApplyNamed sends 0.5.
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
        // Defaults share one list of vectors, from which a float uniform takes x. A name found
        // nowhere gives zeros.
        for (const auto& [k, x] : s.defaults)
            if (k == name) return x;
        return Vector4(0);
    }
    // The program must already be in use. All its named values are resolved again on each call, so
    // one material's values do not leak into the next draw; a null material leaves globals and
    // defaults.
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
                // Other types, such as matrices, integers and samplers, are left untouched.
                default:
                    break;
            }
        }
    }

    // The mesh must not be null. A cached entry is returned only for the same mesh at the same
    // version; otherwise its buffers are freed and rebuilt. A rebuild leaves no vertex array
    // bound.
    GpuMesh* Upload(const MeshPtr& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        // A new mesh can be given the address of a destroyed one, so finding the key is not
        // enough: the owner must be this very mesh.
        if (g.vao && !g.owner.expired() && g.owner.lock() == mesh && g.version == mesh->version()) return &g;
        if (g.vao) FreeMesh(g);
        const Mesh& m = *mesh;
        std::vector<Vector3> normals = m.normals;
        if (normals.size() != m.vertices.size()) {
            // Normals are worked out on a copy, so uploading never alters the source mesh or its
            // version.
            Mesh copy = m;
            copy.RecalculateNormals();
            normals = copy.normals;
        }
        scratch.clear();
        scratch.reserve(m.vertices.size() * 12);
        // Missing trailing uvs become (0, 0) and missing colours white, so those two lists may be
        // shorter than the vertices.
        for (size_t i = 0; i < m.vertices.size(); ++i)
            RenderGpu::PutVertex(scratch, m.vertices[i], normals[i], i < m.uv.size() ? m.uv[i] : Vector2(0),
                                 i < m.colors.size() ? m.colors[i] : Color::white());
        std::vector<std::uint32_t> idx;
        idx.reserve(m.indices.size());
        // An index past the last vertex would make the GPU read outside the buffer, so it is
        // dropped. With 4 vertices, 0 1 2 9 1 3 loses the 9, leaving five indices, and the cut to
        // whole triangles keeps 0 1 2.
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
        RenderGpu::SetupVertexLayout();
        // Unbound so that a later index buffer binding cannot replace the one recorded in this
        // vertex array.
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(idx.size());
        g.owner = mesh;
        g.version = mesh->version();
        return &g;
    }

    // A changed texture keeps its GL name and gets new contents. An upload binds it on the active
    // unit, but a cache hit binds nothing, so the caller must bind the returned name itself.
    GLuint Texture(const Texture2DPtr& t) {
        GpuTexture& g = textures[t.get()];
        if (g.id && g.owner.lock() == t && g.version == t->version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        // Rows are read without padding. A one-byte-per-pixel image 5 wide has 5-byte rows, where
        // GL's default alignment of 4 would step 8 bytes and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool r8 = t->format() == Texture2D::Format::R8;
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, t->width(), t->height(), 0, r8 ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, t->pixels().data());
        // No mipmaps are uploaded, and GL's default minifying filter needs them, so one must be
        // set. Filter and wrap are read only during an upload: changing them on the texture shows
        // only once its version changes too.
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

    // Existing storage of the same size is kept. A rebuild leaves the new framebuffer bound, so
    // callers bind their own target and viewport afterwards.
    static bool Resize(GpuTarget& t, int w, int h, bool depth) {
        if (t.fbo && t.w == w && t.h == h) return true;
        FreeTarget(t);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        // Null pixels only reserve storage; the contents are undefined until something clears or
        // draws over them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        // A renderbuffer is enough because the depth is only tested, not sampled. Without one, GL
        // lets every fragment pass the depth test.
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
        // Resize compares only sizes, so an entry for another owner or version is freed first to
        // force a rebuild even when the size is unchanged.
        if (g.fbo && (g.owner.lock() != rt || g.version != rt->version())) FreeTarget(g);
        if (!rt->IsCreated()) rt->Create();
        g.owner = rt;
        // Read after Create, so the stored version includes any change made by that call.
        g.version = rt->version();
        if (!Resize(g, rt->width(), rt->height(), rt->depth() > 0)) return nullptr;
        return &g;
    }

    // Frees meshes, textures and targets whose last shared owner has gone; programs stay until the
    // destructor. Pointers from Upload or Target to such entries are invalid afterwards.
    void Purge() {
        for (auto it = meshes.begin(); it != meshes.end();)
            if (it->second.owner.expired()) {
                FreeMesh(it->second);
                // Erasing invalidates the iterator, so the loop continues from the one erase
                // returns.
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

}  // namespace Platform
