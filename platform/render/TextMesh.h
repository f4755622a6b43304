#pragma once
// Text in the world: a rich-text label (<size=N>, <color=...>) laid out with the engine's font
// atlas and drawn as glyph quads in its object's x-y plane, readable from -z (a camera looking
// along +z at it). One layout unit is characterSize / 10 world units, so a font size of 10 with
// characterSize 1 makes letters about one unit tall.
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

namespace Platform {

class TextMesh : public Renderer {
public:
    std::string text;
    float fontSize = 10;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;  // where the object's origin sits on the text
    float lineSpacing = 1;
    bool richText = true;
    Color color = Color::white();
    FontStyle fontStyle = FontStyle::Normal;

    TextMesh();
    // The text's base colour (spans with their own colour keep it).
    Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }

    Bounds bounds() const override;
    bool empty() const override;
    void BuildGeometry(const ViewInfo& view, std::vector<RenderVertex>& vertices,
                       std::vector<std::uint32_t>& indices) const override;

    // The current layout in layout units (rebuilt when a setting changed).
    const TextLayoutResult& layout() const;

private:
    struct Key {
        std::string text;
        float fontSize = 0, lineSpacing = 0;
        TextAnchor anchor = TextAnchor::MiddleCenter;
        bool richText = true;
        Color color;
        FontStyle style = FontStyle::Normal;
        bool operator==(const Key&) const = default;
    };
    void Refresh() const;
    mutable Key key_;
    mutable bool laidOut_ = false;
    mutable TextLayoutResult layout_;
    mutable const FontAtlas* atlas_ = nullptr;
    mutable unsigned atlasVersion_ = 0;
};

}  // namespace Platform
