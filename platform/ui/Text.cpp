/*
 * Turns a label's string and style into glyph quads and keeps the last layout, so an unchanged
 * label costs a comparison instead of a new layout. Settings gathers the style fields into one
 * value; Layout checks it, the text and the font against the cache; PopulateMesh moves the quads
 * into place. preferredSize measures on its own and leaves the cache alone.
 */
#include "platform/ui/Text.h"

#include <cmath>

namespace Platform::UI {

Font& Text::activeFont() {
    if (!font) font = Font::Default(fontStyle);
    return *font;
}

TextSettings Text::Settings(const Rect& rect, float pixelsPerUnit) const {
    TextSettings s;
    s.fontSize = static_cast<float>(fontSize);
    s.alignment = alignment;
    s.extents = rect.size();
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncateVertical = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.color = color;
    s.bestFit = resizeTextForBestFit;
    s.minSize = static_cast<float>(resizeTextMinSize);
    s.maxSize = static_cast<float>(resizeTextMaxSize);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

namespace {
// Part of the cache key. A field added to Settings must be compared here too, or changing it would
// keep the old layout.
bool Same(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.alignment == b.alignment && a.extents == b.extents && a.wrap == b.wrap &&
           a.truncateVertical == b.truncateVertical && a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           a.color == b.color && a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize &&
           // The bake only changes across the tier boundary, but a rescale is rare enough to relayout.
           a.pixelsPerUnit == b.pixelsPerUnit;
}
}  // namespace

// The returned reference points into the cache, so a later call that lays out again overwrites
// what it refers to.
const TextLayoutResult& Text::Layout(const Rect& rect, float pixelsPerUnit) {
    Font& f = activeFont();
    const TextSettings s = Settings(rect, pixelsPerUnit);
    if (!cache_.valid || cache_.font != &f || cache_.text != text || !Same(cache_.settings, s)) {
        cache_.result = LayoutText(f, text, s);
        cache_.text = text;
        cache_.settings = s;
        cache_.font = &f;
        cache_.valid = true;
    }
    return cache_.result;
}

Vector2 Text::preferredSize() {
    Font& f = activeFont();
    const Rect r = rectTransform().rect();
    const float fs = static_cast<float>(fontSize);
    const Vector2 unwrapped = MeasureText(f, text, fs, 0, lineSpacing, supportRichText);
    // A rectangle of no width cannot wrap, so the height is then that of the unwrapped text.
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && r.width > 0;
    const Vector2 wrapped = wrap ? MeasureText(f, text, fs, r.width, lineSpacing, supportRichText) : unwrapped;
    return {unwrapped.x, wrapped.y};
}

void Text::PopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) {
    const TextLayoutResult& r = Layout(rect, pixelsPerUnit);
    // Layout sees only the rectangle's size, so moving a label without resizing it reuses the
    // cached quads with a new offset.
    const Vector2 o = rect.min();
    for (const GlyphQuad& q : r.quads) {
        UITextureRef tex;
        tex.font = q.atlas;
        mesh.AddQuad(tex, q.min + o, q.max + o, q.uvMin, q.uvMax, q.color);
    }
}

}  // namespace Platform::UI
