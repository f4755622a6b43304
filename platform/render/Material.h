#pragma once
// A shader plus its named values (floats, vectors, colours) and an optional main texture.
// Renderers share materials through MaterialPtr; a value the material does not set falls
// back to the global of that name, then to the shader's default.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Types.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/runtime/IColored.h"

namespace Platform {

class Material : public IColored {
public:
    // Unknown shader names log an error and use "Standard".
    explicit Material(const std::string& shaderName = "Standard");
    Material(const std::string& shaderName, const Color& color);
    static std::shared_ptr<Material> Create(const std::string& shaderName, const Color& color) {
        return std::make_shared<Material>(shaderName, color);
    }

    std::string name;
    const Shader& shader() const { return *shader_; }
    void SetShader(const std::string& shaderName);

    // "_Color"
    Color color() const { return GetColor(); }
    Color GetColor() const override { return GetColor("_Color"); }
    void SetColor(const Color& c) override { SetColor("_Color", c); }

    Texture2DPtr mainTexture;
    // Overrides the shader's blending: -1 as the shader says, 0 opaque, 1 transparent.
    int transparentOverride = -1;
    bool transparent() const { return transparentOverride < 0 ? shader_->transparent : transparentOverride == 1; }

    void SetFloat(const std::string& name, float v);
    void SetVector(const std::string& name, const Vector4& v);
    void SetColor(const std::string& name, const Color& c) { SetVector(name, Vector4(c.r, c.g, c.b, c.a)); }
    float GetFloat(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, Vector4>>& vectors() const { return vectors_; }

private:
    const Shader* shader_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Vector4>> vectors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Platform
