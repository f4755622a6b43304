/*
 * Keeps a material's values in name-value lists that are searched from the front. Setters
 * overwrite the entry of that name or append one, so a name occurs at most once per list. Getters
 * try the material's own list, then the shader's defaults, then give zero.
 */
#include "platform/render/Material.h"

#include "platform/runtime/Log.h"

namespace Platform {

Material::Material(const std::string& shaderName) : shader_(Shader::Find("Standard")) {
    SetShader(shaderName);
}

Material::Material(const std::string& shaderName, const Color& color) : Material(shaderName) {
    SetColor(color);
}

// Values already set on the material stay when its shader changes.
void Material::SetShader(const std::string& shaderName) {
    if (const Shader* s = Shader::Find(shaderName)) {
        shader_ = s;
        return;
    }
    Log::Error("Shader '" + shaderName + "' not found; using Standard");
    shader_ = Shader::Find("Standard");
}

void Material::SetFloat(const std::string& n, float v) {
    for (auto& [k, x] : floats_)
        if (k == n) {
            x = v;
            return;
        }
    floats_.emplace_back(n, v);
}

void Material::SetVector(const std::string& n, const Vector4& v) {
    for (auto& [k, x] : vectors_)
        if (k == n) {
            x = v;
            return;
        }
    vectors_.emplace_back(n, v);
}

float Material::GetFloat(const std::string& n) const {
    for (const auto& [k, x] : floats_)
        if (k == n) return x;
    // Defaults are stored as vectors, so a float reads the x component.
    for (const auto& [k, x] : shader_->defaults)
        if (k == n) return x.x;
    return 0;
}

Vector4 Material::GetVector(const std::string& n) const {
    for (const auto& [k, x] : vectors_)
        if (k == n) return x;
    for (const auto& [k, x] : shader_->defaults)
        if (k == n) return x;
    return Vector4(0);
}

Color Material::GetColor(const std::string& n) const {
    const Vector4 v = GetVector(n);
    return {v.x, v.y, v.z, v.w};
}

// Tells only what was set on this material: a name with just a shader default gives false although
// the getters return its value.
bool Material::HasProperty(const std::string& n) const {
    for (const auto& [k, x] : floats_)
        if (k == n) return true;
    for (const auto& [k, x] : vectors_)
        if (k == n) return true;
    return false;
}

}  // namespace Platform
