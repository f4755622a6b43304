#pragma once
// Base of everything a panel draws. A graphic fills a mesh in its own rectangle's local space
// (relative to the pivot) with its colour; the renderer transforms it to the screen and
// multiplies in the group alpha. Mesh effects on the same object (Shadow, Outline) then
// modify that mesh in component order.
#include <vector>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/IColored.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
struct FontAtlas;
}

namespace Platform::UI {

class Sprite;
class ITexture;

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// Which texture a run of triangles samples; all null means plain white.
struct UITextureRef {
    const Sprite* sprite = nullptr;
    const FontAtlas* font = nullptr;
    const ITexture* external = nullptr;
    friend bool operator==(const UITextureRef&, const UITextureRef&) = default;
};

// Triangles (three vertices each) grouped by texture, in drawing order.
struct UIMesh {
    struct Part {
        UITextureRef texture;
        std::vector<UIVertex> vertices;
    };
    std::vector<Part> parts;

    // The part to append to for this texture (a new one unless the last part matches).
    std::vector<UIVertex>& For(const UITextureRef& texture);
    void AddQuad(const UITextureRef& texture, const Vector2& min, const Vector2& max, const Vector2& uvMin,
                 const Vector2& uvMax, const Color& color);
    size_t vertexCount() const;
    void Clear() { parts.clear(); }
};

class Graphic : public Behaviour, public IColored {
public:
    Color color = Color::white();
    // Whether touches stop at this graphic (read by touch dispatch).
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

    RectTransform& rectTransform();
    // Fills the mesh for rect (the element's local rectangle). pixelsPerUnit: screen pixels per
    // local unit, for picking text bakes.
    virtual void PopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) = 0;
    // The mesh with effects applied, for tests and the renderer.
    void BuildMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit);

    void Awake() override { rectTransform(); }

private:
    Ref<RectTransform> rect_;
};

// A component that changes the mesh of the Graphic on its object.
class BaseMeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(UIMesh& mesh) = 0;
};

}  // namespace Platform::UI
