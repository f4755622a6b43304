/*
 * Builds the GLSL text of the built-in shaders, stores the per-world global shader values and
 * repeats the bend and the grading on the CPU. Sources are assembled once from shared pieces
 * without a version line; VertexSource and FragmentSource put the header for the wanted language
 * in front. Setting a global writes to the current world's Globals and raises its version, so a
 * reader can tell that something changed. Bend::Apply and Grading::Apply repeat formulas from the
 * GLSL, so a change to one side has to be made on the other too.
 */
#include "platform/render/Shader.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/World.h"

namespace Platform {
namespace {

// Attribute slots shared by every world shader and the renderer's vertex layout.
constexpr const char* kAttributes = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
)";

// The world bend; Bend::Apply mirrors it on the CPU.
constexpr const char* kBend = R"(
uniform float _CurveX;
uniform float _CurveZ;
uniform vec4 _CurveOffset;
uniform vec3 u_CameraPos;
vec3 bendWorld(vec3 p) {
    vec3 d = p - (u_CameraPos - _CurveOffset.xyz);
    p.y -= _CurveX * d.x * d.x + _CurveZ * d.z * d.z;
    return p;
}
)";

// The factor is the share of the surface's own colour that is left. With start 0 and end 300, a
// fragment 75 away keeps 0.75 of it. When the end is not beyond the start the ramp would divide by
// zero or run backwards, so the fog becomes a hard edge at the end distance.
constexpr const char* kFog = R"(
uniform vec3 u_FogColor;
uniform vec3 u_Fog;  // start, end, enabled
vec3 applyFog(vec3 c, float dist) {
    if (u_Fog.z < 0.5) return c;
    float f;
    if (u_Fog.y > u_Fog.x) f = clamp((u_Fog.y - dist) / (u_Fog.y - u_Fog.x), 0.0, 1.0);
    else f = dist >= u_Fog.y ? 0.0 : 1.0;
    return mix(u_FogColor, c, f);
}
)";

// Joins the attributes, the bend and a main that outputs what kFragmentInputs reads, so the names
// and types in both must match. Lit shaders turn the normal by the model matrix, others pass it on
// as it is. The fog distance is measured from the bent position.
std::string WorldVertex(bool lit) {
    return std::string(kAttributes) + kBend + R"(
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out float v_Dist;
void main() {
    vec3 world = bendWorld((u_Model * vec4(a_Position, 1.0)).xyz);
)" + std::string(lit ? "    v_Normal = normalize(mat3(u_Model) * a_Normal);\n" : "    v_Normal = a_Normal;\n") +
           R"(    v_UV = a_UV;
    v_Color = a_Color;
    v_Dist = length(world - u_CameraPos);
    gl_Position = u_ViewProj * vec4(world, 1.0);
}
)";
}

// Needs the outputs of WorldVertex. Callers add kFog and a main after it, and sample _MainTex when
// u_HasTex is above 0.5.
constexpr const char* kFragmentInputs = R"(
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in float v_Dist;
layout(location = 0) out vec4 o_Color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float u_HasTex;
)";

// The sun direction is the way the light travels, so it is negated before the dot product; faces
// turned away are held at 0 and get ambient light alone. Interpolation shortens normals, hence the
// second normalize. Fog comes after lighting and leaves alpha alone.
std::string StandardFragment() {
    return std::string(kFragmentInputs) + kFog + R"(
uniform vec3 u_SunDir;
uniform vec3 u_SunColor;
uniform vec3 u_Ambient;
void main() {
    vec4 albedo = _Color * v_Color;
    if (u_HasTex > 0.5) albedo *= texture(_MainTex, v_UV);
    vec3 n = normalize(v_Normal);
    float ndl = max(dot(n, -u_SunDir), 0.0);
    vec3 lit = albedo.rgb * (u_Ambient + u_SunColor * ndl);
    o_Color = vec4(applyFog(lit, v_Dist), albedo.a);
}
)";
}

std::string UnlitFragment() {
    return std::string(kFragmentInputs) + kFog + R"(
void main() {
    vec4 c = _Color * v_Color;
    if (u_HasTex > 0.5) c *= texture(_MainTex, v_UV);
    o_Color = vec4(applyFog(c.rgb, v_Dist), c.a);
}
)";
}

// Billboards: without a texture each quad is a soft round spot.
std::string ParticleFragment() {
    // The uv is moved to -1..1 around the quad's centre and alpha falls with the squared distance.
    // At uv (0.75, 0.5) d is (0.5, 0), so alpha is multiplied by 0.75; at the edge it reaches 0.
    // Nearly clear fragments are discarded, which spares their blending and depth writes.
    return std::string(kFragmentInputs) + kFog + R"(
void main() {
    vec4 c = _Color * v_Color;
    if (u_HasTex > 0.5) {
        c *= texture(_MainTex, v_UV);
    } else {
        vec2 d = v_UV * 2.0 - 1.0;
        c.a *= clamp(1.0 - dot(d, d), 0.0, 1.0);
    }
    if (c.a <= 0.003) discard;
    o_Color = vec4(applyFog(c.rgb, v_Dist), c.a);
}
)";
}

// Glyph atlases keep coverage in the red channel.
std::string TextFragment() {
    // Without an atlas coverage is 1, so the quad is filled with the plain colour.
    return std::string(kFragmentInputs) + kFog + R"(
void main() {
    float coverage = u_HasTex > 0.5 ? texture(_MainTex, v_UV).r : 1.0;
    vec4 c = _Color * v_Color;
    c.a *= coverage;
    if (c.a <= 0.003) discard;
    o_Color = vec4(applyFog(c.rgb, v_Dist), c.a);
}
)";
}

// Two triangles that cover the screen (six vertices), from the vertex index alone: a screen
// rectangle, which Mesa's software rasteriser fills a little faster than one oversized triangle
// (4.0 against 4.4 ms for the unfiltered stretch at 1080x1920).
constexpr const char* kFullScreenVertex = R"(
out vec2 v_UV;
const vec2 kCorners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                 vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
void main() {
    vec2 p = kCorners[gl_VertexID];
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky's triangle carries the far-plane point of each corner; the homogeneous point is
// linear across the screen, so the fragments only divide instead of unprojecting each pixel.
constexpr const char* kSkyVertex = R"(
uniform mat4 u_InvViewProj;
out vec4 v_Far;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_Far = u_InvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// At the horizon y is 0, so t is 0 and the horizon colour shows; straight up or down t is 1 and
// gives the top or bottom colour. An exponent below 1 brings those colours in sooner: with 0.6, a
// height of 0.25 already gives t of about 0.44. The floor of 0.01 keeps pow defined at y = 0.
constexpr const char* kSkyFragment = R"(
in vec4 v_Far;
layout(location = 0) out vec4 o_Color;
uniform vec3 u_CameraPos;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
void main() {
    vec3 ray = v_Far.xyz / v_Far.w - u_CameraPos;
    float y = ray.y * inversesqrt(dot(ray, ray));  // height of the unit view direction
    float t = pow(abs(y), max(_Exponent, 0.01));
    vec4 c = mix(_HorizonColor, y >= 0.0 ? _TopColor : _BottomColor, t);
    o_Color = vec4(c.rgb, 1.0);
}
)";

// The source is the screen cameras' picture. At the window's size each fragment reads its own
// texel (no filtering, the cheaper fetch on a software rasteriser); smaller (the render scale),
// the stretching variant samples it filtered. Two programs rather than a branch, because a
// software rasteriser pays for both sides of a branch.
std::string GradingFragment(bool stretched) {
    // The order of the steps matters: saturation, contrast around 0.5, brightness, darkening, then
    // one clamp at the end, so values may leave 0..1 in between. Alpha is written as 1 whatever
    // the source holds.
    return std::string(R"(
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;
uniform sampler2D u_Source;
uniform float _Saturation;
uniform float _Contrast;
uniform float _Brightness;
uniform float _DarkenStrength;
void main() {
)") +
           (stretched ? "    vec3 c = texture(u_Source, v_UV).rgb;\n"
                      : "    vec3 c = texelFetch(u_Source, ivec2(gl_FragCoord.xy), 0).rgb;\n") +
           R"(    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(l), c, _Saturation);
    c = (c - 0.5) * _Contrast + 0.5;
    c *= _Brightness > 0.0 ? _Brightness : 1.0;
    c *= 1.0 - clamp(_DarkenStrength, 0.0, 1.0);
    o_Color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";
}

// Reads through the sampler, unlike the unstretched grading, so the filter that Grade sets on the
// scene texture decides between copying texels and smoothing them.
constexpr const char* kBlitFragment = R"(
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;
uniform sampler2D u_Source;
void main() { o_Color = vec4(texture(u_Source, v_UV).rgb, 1.0); }
)";

// The names are keys: Plan finds the sky, grading and blit shaders by these exact strings, so
// renaming one here means changing it there too.
std::vector<Shader> MakeShaders() {
    const Vector4 white(1, 1, 1, 1);
    std::vector<Shader> s;
    s.push_back({"Standard", WorldVertex(true), StandardFragment(), false, true, {{"_Color", white}}});
    s.push_back({"Unlit", WorldVertex(false), UnlitFragment(), false, true, {{"_Color", white}}});
    s.push_back({"Particles", WorldVertex(false), ParticleFragment(), true, true, {{"_Color", white}}});
    s.push_back({"Text", WorldVertex(false), TextFragment(), true, true, {{"_Color", white}}});
    s.push_back({"Sky",
                 kSkyVertex,
                 kSkyFragment,
                 false,
                 false,
                 {{"_TopColor", Vector4(0.25f, 0.45f, 0.85f, 1)},
                  {"_HorizonColor", Vector4(0.80f, 0.88f, 0.95f, 1)},
                  {"_BottomColor", Vector4(0.55f, 0.55f, 0.55f, 1)},
                  {"_Exponent", Vector4(0.6f)}}});
    // These defaults leave a picture unchanged, and IsIdentity accepts them. Both grading programs
    // share them, so moving to the stretched one does not alter the look.
    const std::vector<std::pair<std::string, Vector4>> grading = {{"_Saturation", Vector4(1)},
                                                                  {"_Contrast", Vector4(1)},
                                                                  {"_Brightness", Vector4(1)},
                                                                  {"_DarkenStrength", Vector4(0)}};
    s.push_back({"Hidden/PostProcessing", kFullScreenVertex, GradingFragment(false), false, false, grading});
    s.push_back({"Hidden/PostProcessingStretched", kFullScreenVertex, GradingFragment(true), false, false, grading});
    s.push_back({"Hidden/Blit", kFullScreenVertex, kBlitFragment, false, false, {}});
    return s;
}

// Built on first use and constant from then on. Find and All hand out pointers into this vector,
// which stay good because it does not grow or move.
const std::vector<Shader>& Shaders() {
    static const std::vector<Shader> shaders = MakeShaders();
    return shaders;
}

std::string Versioned(Shader::Language l, const std::string& body) {
    // GLSL wants the version directive ahead of any other code, so it cannot be part of the shared
    // pieces. The ES header also sets a float precision, since ES fragment shaders have no default
    // one.
    if (l == Shader::Language::Desktop330) return "#version 330 core\n" + body;
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n" + body;
}

struct Globals {
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Vector4>> vectors;
    // Starts at 1, so a reader that begins with 0 remembered sees a change on its first look.
    unsigned long long version = 1;
};
// Globals belong to the current world, so a new world starts without any.
Globals& G() {
    return World::Current().Get<Globals>();
}
template <class V, class T>
void Put(V& list, const std::string& name, const T& value) {
    // Raised even when the value is the same as before, so an equal version means nothing was set
    // in between.
    ++G().version;
    for (auto& [n, v] : list)
        if (n == name) {
            // Overwritten in place, so a name occurs at most once per list and keeps its position.
            v = value;
            return;
        }
    list.emplace_back(name, value);
}

}  // namespace

std::string Shader::VertexSource(Language l) const {
    return Versioned(l, vertexBody);
}
std::string Shader::FragmentSource(Language l) const {
    return Versioned(l, fragmentBody);
}

// Compares the whole name, case included; an unknown name gives null, which the caller has to
// expect.
const Shader* Shader::Find(std::string_view name) {
    for (const auto& s : Shaders())
        if (s.name == name) return &s;
    return nullptr;
}

const std::vector<const Shader*>& Shader::All() {
    static const std::vector<const Shader*> all = [] {
        std::vector<const Shader*> v;
        for (const auto& s : Shaders()) v.push_back(&s);
        return v;
    }();
    return all;
}

void Shader::SetGlobalFloat(const std::string& name, float v) {
    Put(G().floats, name, v);
}
void Shader::SetGlobalVector(const std::string& name, const Vector4& v) {
    Put(G().vectors, name, v);
}
// Stored among the vectors with r, g, b, a as x, y, z, w, so GetGlobalVector reads it back.
void Shader::SetGlobalColor(const std::string& name, const Color& c) {
    SetGlobalVector(name, Vector4(c.r, c.g, c.b, c.a));
}
// Searches the floats alone: a name set as a vector or colour gives the fallback here.
float Shader::GetGlobalFloat(const std::string& name, float fallback) {
    for (const auto& [n, v] : G().floats)
        if (n == name) return v;
    return fallback;
}
Vector4 Shader::GetGlobalVector(const std::string& name, const Vector4& fallback) {
    for (const auto& [n, v] : G().vectors)
        if (n == name) return v;
    return fallback;
}
// Floats and vectors are separate lists, so a name counts when either has it.
bool Shader::HasGlobal(const std::string& name) {
    for (const auto& [n, v] : G().floats)
        if (n == name) return true;
    for (const auto& [n, v] : G().vectors)
        if (n == name) return true;
    return false;
}
// This is the current world's live list, not a copy: setting a new name may move its entries, so
// do not keep iterators or element references across a set.
const std::vector<std::pair<std::string, float>>& Shader::GlobalFloats() {
    return G().floats;
}
const std::vector<std::pair<std::string, Vector4>>& Shader::GlobalVectors() {
    return G().vectors;
}
unsigned long long Shader::globalsVersion() {
    return G().version;
}

// Lowers a point by the square of its distance from the camera along x and z, each with its own
// strength; x and z stay put. With _CurveX at 0.001 and no z bend, a point 20 to the side drops by
// 0.4. A negative strength raises it instead.
Vector3 Bend::Apply(const Vector3& p, const Vector3& cameraPosition) {
    const float cx = Shader::GetGlobalFloat("_CurveX");
    const float cz = Shader::GetGlobalFloat("_CurveZ");
    const Vector3 offset(Shader::GetGlobalVector("_CurveOffset"));
    const Vector3 d = p - (cameraPosition - offset);
    return {p.x, p.y - (cx * d.x * d.x + cz * d.z * d.z), p.z};
}

Color Grading::Apply(const Color& in, float saturation, float contrast, float brightness, float darken) {
    Vector3 c(in.r, in.g, in.b);
    const float l = glm::dot(c, Vector3(0.2126f, 0.7152f, 0.0722f));
    c = Vector3(l) + (c - Vector3(l)) * saturation;
    c = (c - Vector3(0.5f)) * contrast + Vector3(0.5f);
    c *= brightness > 0 ? brightness : 1.0f;
    c *= 1.0f - std::clamp(darken, 0.0f, 1.0f);
    c = glm::clamp(c, Vector3(0), Vector3(1));
    return {c.x, c.y, c.z, 1};
}

// Follows the special cases of Apply: a brightness of 0 or less counts as 1, and a negative
// darkening is clamped to 0. The comparisons are exact, so a saturation of 0.999 still takes the
// grading pass, while true lets Plan use the blit or draw straight into the window.
bool Grading::IsIdentity(float saturation, float contrast, float brightness, float darken) {
    return saturation == 1.0f && contrast == 1.0f && (brightness == 1.0f || brightness <= 0.0f) && darken <= 0.0f;
}

}  // namespace Platform
