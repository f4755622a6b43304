/*
 * Turns rich text into glyph quads placed in a box with y pointing up. Build does the shared work:
 * BuildItems flattens the spans into one item per character, BreakLines cuts the items into index
 * ranges, and the block size is summed from those lines. MeasureText returns just that size, while
 * LayoutText may run Build several times to find a font size before it places quads. Lines refer
 * to items by index, so the two lists are valid only together.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

namespace Platform {

namespace {

struct Item {
    char32_t cp;
    float size;
    Color color;
    float advance;  // including kerning with the previous item of the same size
};

// A blank line has begin equal to end. The newline item that ends a line lies outside the range,
// so it is neither measured nor drawn.
struct Line {
    size_t begin = 0, end = 0;  // items [begin, end), trailing spaces excluded from width
    float width = 0;
    float maxSize = 0;
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}  // no-break space does not break

std::vector<Item> BuildItems(const Font& font, std::string_view text, float fontSize, const Color& color, bool rich) {
    std::vector<Item> items;
    char32_t prev = 0;
    float prevSize = -1;
    for (const TextSpan& span : ParseRichText(text, fontSize, color, rich)) {
        for (size_t i = 0; i < span.text.size();) {
            char32_t cp = DecodeUtf8At(span.text, i);
            if (cp == '\r') continue;
            if (cp == '\t') cp = ' ';
            float adv = 0;
            if (cp != '\n') {
                adv = font.Advance(cp, span.size);
                // prev is 0 at the start and after a newline, so no pair reaches across a hard
                // break. Spans that differ only in colour still kern, because prev outlives the
                // span loop.
                if (prev && prevSize == span.size) adv += font.Kerning(prev, cp, span.size);
            }
            items.push_back(Item{cp, span.size, span.color, adv});
            prev = cp == '\n' ? 0 : cp;
            prevSize = span.size;
        }
    }
    return items;
}

// Greedy line breaking at spaces and after hyphens; a word wider than the line breaks between letters.
std::vector<Line> BreakLines(const std::vector<Item>& items, float baseSize, float maxWidth) {
    std::vector<Line> lines;
    const bool wrap = maxWidth > 0;
    size_t i = 0;
    const size_t n = items.size();
    while (true) {
        Line line;
        line.begin = i;
        line.maxSize = 0;
        float width = 0;
        size_t breakAt = 0;  // index after which a break may happen (0 = none)
        bool hardBreak = false;
        size_t j = i;
        for (; j < n; ++j) {
            const Item& it = items[j];
            if (it.cp == '\n') {
                hardBreak = true;
                break;
            }
            const float next = width + it.advance;
            // The j > i test keeps the first item even when it is wider than the box; without it a
            // soft break could make no progress and the outer loop would not end. With advances of
            // 10 and maxWidth 40, "ab cd" overflows at d (50), goes back to breakAt 3 and gives
            // "ab " with width 20, then "cd".
            if (wrap && j > i && !IsSpace(it.cp) && next > maxWidth + 1e-3f) {
                if (breakAt > i) j = breakAt;
                break;
            }
            width = next;
            if (IsSpace(it.cp) || it.cp == '-') breakAt = j + 1;
        }
        line.end = j;
        // Width without trailing spaces; the tallest size sets the line height.
        size_t e = line.end;
        while (e > line.begin && IsSpace(items[e - 1].cp)) --e;
        line.width = 0;
        for (size_t k = line.begin; k < e; ++k) line.width += items[k].advance;
        for (size_t k = line.begin; k < line.end; ++k) line.maxSize = std::max(line.maxSize, items[k].size);
        // With no items left, as after a final newline, the blank last line takes baseSize.
        if (line.maxSize <= 0) line.maxSize = (line.begin < n ? items[std::min(line.begin, n - 1)].size : baseSize);
        // A blank line between newlines is as tall as the size in force at its own newline.
        if (line.begin == line.end && hardBreak) line.maxSize = items[j].size;
        lines.push_back(line);
        if (hardBreak) {
            i = j + 1;
            continue;
        }
        if (j >= n) break;
        i = j;
        while (i < n && IsSpace(items[i].cp)) ++i;  // a soft break swallows the spaces
        if (i >= n) break;
    }
    return lines;
}

struct Block {
    std::vector<Item> items;
    std::vector<Line> lines;
    Vector2 size{0, 0};
};

Block Build(const Font& font, std::string_view text, float fontSize, const Color& color, bool rich, float maxWidth,
            float lineSpacing) {
    Block b;
    if (!font.valid() || text.empty() || !(fontSize > 0)) return b;
    b.items = BuildItems(font, text, fontSize, color, rich);
    b.lines = BreakLines(b.items, fontSize, maxWidth);
    for (const Line& l : b.lines) {
        b.size.x = std::max(b.size.x, l.width);
        b.size.y += font.LineHeight(l.maxSize) * lineSpacing;
    }
    return b;
}

// A side of zero or less is unlimited. Width is not tested when wrapping, since BreakLines has
// already limited the lines; the tolerance keeps rounding from rejecting an exact fit.
bool Fits(const Vector2& size, const TextSettings& s) {
    if (s.extents.y > 0 && size.y > s.extents.y + 1e-3f) return false;
    if (!s.wrap && s.extents.x > 0 && size.x > s.extents.x + 1e-3f) return false;
    return true;
}

}  // namespace

Vector2 MeasureText(const Font& font, std::string_view text, float fontSize, float maxWidth, float lineSpacing,
                    bool richText) {
    return Build(font, text, fontSize, Color::white(), richText, maxWidth, lineSpacing).size;
}

TextLayoutResult LayoutText(Font& font, std::string_view text, const TextSettings& s) {
    TextLayoutResult out;
    out.fontSize = s.fontSize;
    if (!font.valid() || text.empty() || (!s.bestFit && !(s.fontSize > 0))) return out;
    const float maxWidth = s.wrap ? s.extents.x : 0;

    float size = s.fontSize;
    if (s.bestFit) {
        // Largest whole size that fits; the minimum when none does.
        int lo = static_cast<int>(std::ceil(std::max(1.0f, s.minSize)));
        int hi = static_cast<int>(std::floor(std::max(s.minSize, s.maxSize)));
        int best = lo;
        // The binary search relies on larger sizes not fitting once a smaller one fails. For 10 to
        // 40, with 17 the largest that fits, it tries 25, 17, 21, 19 and 18: five builds instead
        // of up to 31.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const Vector2 m =
                Build(font, text, static_cast<float>(mid), s.color, s.richText, maxWidth, s.lineSpacing).size;
            if (Fits(m, s)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    out.fontSize = size;
    const Block b = Build(font, text, size, s.color, s.richText, maxWidth, s.lineSpacing);
    out.size = b.size;

    // Relies on the order of TextAnchor, three per row: MiddleRight is 5, giving h = 2 and v = 1.
    const int h = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int v = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    float top = s.extents.y;
    // For a box 100 high and a block 40 high the top lies at 70, leaving 30 above and below.
    if (v == 1) top = (s.extents.y + b.size.y) * 0.5f;
    if (v == 2) top = b.size.y;

    float lineTop = top;
    for (const Line& line : b.lines) {
        const float lineHeight = font.LineHeight(line.maxSize) * s.lineSpacing;
        const float lineBottom = lineTop - lineHeight;
        // out.size was set from the whole block, so it still includes the lines dropped here,
        // while lineCount does not.
        if (s.truncateVertical && s.extents.y > 0 && lineBottom < -1e-3f) break;
        ++out.lineCount;
        const float baseline = lineTop - font.Ascent(line.maxSize);
        float pen = 0;
        if (h == 1) pen = (s.extents.x - line.width) * 0.5f;
        if (h == 2) pen = s.extents.x - line.width;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Item& it = b.items[k];
            // Kerning belongs to the gap before the glyph.
            const float kern = k > line.begin ? it.advance - font.Advance(it.cp, it.size) : 0;
            // The item's advance already contains its kerning, so it is split: with kerning -1 and
            // advance 9 the pen moves -1, the glyph is drawn, then the pen moves 10. The total
            // still matches line.width.
            pen += kern;
            if (!IsSpace(it.cp)) {
                const FontAtlas* atlas = font.AtlasFor(it.size * s.pixelsPerUnit);
                BakedGlyph g;
                if (atlas && font.Glyph(*atlas, it.cp, g) && g.x1 > g.x0) {
                    // Scales from bake size to layout size: an item of size 14 from an atlas baked
                    // at 28 uses 0.5. pixelsPerUnit affects which atlas is chosen, not the size of
                    // the quad.
                    const float k2 = it.size / atlas->bakeSize;
                    GlyphQuad q;
                    q.min = Vector2(pen + g.x0 * k2, baseline + g.y0 * k2);
                    q.max = Vector2(pen + g.x1 * k2, baseline + g.y1 * k2);
                    q.uvMin = Vector2(g.u0, g.v1);
                    q.uvMax = Vector2(g.u1, g.v0);
                    q.atlas = atlas;
                    q.color = it.color;
                    q.codepoint = it.cp;
                    out.quads.push_back(q);
                }
            }
            pen += it.advance - kern;
        }
        lineTop = lineBottom;
    }
    return out;
}

}  // namespace Platform
