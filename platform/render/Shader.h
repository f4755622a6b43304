#pragma once
// Shaders by name and the global shader values. Sources are written once in the GLSL subset
// that both desktop GL 3.3 core and GLSL ES 3.00 accept; only the version line differs.
// Globals live on the CPU, so game code can set and read them with or without a GL context; each
// World has its own (a new world starts with none).
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace Platform {

class Shader {
public:
    enum class Language { Desktop330, Es300 };

    std::string name;
    std::string vertexBody;    // without the version line
    std::string fragmentBody;  // without the version line
    bool transparent = false;  // drawn after opaque geometry, blended, no depth write
    bool world = true;         // a world shader: bent by the curve globals and fogged
    // Values used for a uniform that neither the material nor the globals set.
    std::vector<std::pair<std::string, Vector4>> defaults;

    // The complete source of one stage for one language.
    std::string VertexSource(Language l) const;
    std::string FragmentSource(Language l) const;

    // Built-in shaders: "Standard" (lit), "Unlit", "Particles", "Sky", "Text",
    // "Hidden/PostProcessing" (and "Hidden/PostProcessingStretched", the same grading of a
    // smaller picture), "Hidden/Blit". Null for an unknown name.
    static const Shader* Find(std::string_view name);
    static const std::vector<const Shader*>& All();

    // Global values read by every shader that declares a uniform of the same name.
    static void SetGlobalFloat(const std::string& name, float v);
    static void SetGlobalVector(const std::string& name, const Vector4& v);
    static void SetGlobalColor(const std::string& name, const Color& c);
    static float GetGlobalFloat(const std::string& name, float fallback = 0.0f);
    static Vector4 GetGlobalVector(const std::string& name, const Vector4& fallback = Vector4(0));
    static bool HasGlobal(const std::string& name);
    // Every global float / vector (the renderer uploads them by name).
    static const std::vector<std::pair<std::string, float>>& GlobalFloats();
    static const std::vector<std::pair<std::string, Vector4>>& GlobalVectors();
    // Bumped whenever a global changes.
    static unsigned long long globalsVersion();
};

// The world bend as the vertex shaders compute it, for culling, picking and tests.
// The bend is measured from the point camera position - "_CurveOffset" and lowers a vertex by
// "_CurveX" * dx^2 + "_CurveZ" * dz^2.
namespace Bend {
Vector3 Apply(const Vector3& worldPosition, const Vector3& cameraPosition);
}

// Colour grading as the "Hidden/PostProcessing" pass computes it: saturation around the
// luminance, contrast around mid grey, brightness as a factor (0 or less: off), then darkening.
namespace Grading {
Color Apply(const Color& c, float saturation, float contrast, float brightness, float darkenStrength);
// True when Apply returns every colour unchanged (the renderer then skips the pass).
bool IsIdentity(float saturation, float contrast, float brightness, float darkenStrength);
}  // namespace Grading

}  // namespace Platform
