#pragma once
// Lays a (rich) text out into positioned glyph quads inside a box. Used by screen-panel labels
// and by world-space text.
//
// Coordinates: the box spans (0, 0) to extents, y up. Lines stack downwards from the box top;
// each line's height is the tallest size on it times lineSpacing. Alignment places the block
// in the box (and each line within the block width); text that does not fit overflows the box
// unless truncateVertical drops whole lines below it. Wrapping breaks at spaces (and after
// hyphens); a word longer than the width breaks between letters. "\n" always breaks.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"
#include "platform/text/Font.h"

namespace Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Vector2 extents{0, 0};
    bool wrap = true;               // wrap at extents.x (no wrapping when extents.x <= 0)
    bool truncateVertical = false;  // drop lines that fall below the box
    float lineSpacing = 1.0f;
    bool richText = true;
    Color color = Color::white();
    // Best fit: the largest size in [minSize, maxSize] (whole sizes) whose layout fits the box.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    // Screen pixels per layout unit; picks the atlas bake (a panel's scale factor, say).
    float pixelsPerUnit = 1.0f;
};

struct GlyphQuad {
    Vector2 min, max;      // box coordinates
    Vector2 uvMin, uvMax;  // uvMin at the quad's lower-left corner
    const FontAtlas* atlas = nullptr;
    Color color;
    char32_t codepoint = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    Vector2 size{0, 0};  // width of the widest line, height of all lines
    float fontSize = 0;  // the size used (differs from the setting under best fit)
    int lineCount = 0;
};

// A font that is not valid lays out to nothing.
TextLayoutResult LayoutText(Font& font, std::string_view text, const TextSettings& settings);
// Size of the laid-out text without building quads; maxWidth <= 0 means no wrapping.
Vector2 MeasureText(const Font& font, std::string_view text, float fontSize, float maxWidth = 0,
                    float lineSpacing = 1.0f, bool richText = true);

}  // namespace Platform
