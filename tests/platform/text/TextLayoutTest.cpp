/*
 * Checks text measuring and layout with the default font: widths against size, wrapping,
 * alignment, truncation, best fit and the choice of glyph atlas. MeasureText returns just the
 * size, while LayoutText returns quads, a line count and the font size used. Positions have y
 * growing upwards within the extents. The fixture skips its tests when the font is not installed,
 * and the last test covers a font that cannot be found.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/Log.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

using namespace Platform;

namespace {
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        font = Font::Default();
        if (!font->valid()) GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    std::shared_ptr<Font> font;
};
}  // namespace

TEST_F(TextLayoutTest, MeasureGrowsWithLengthAndSize) {
    float lastWidth = 0;
    for (int n = 1; n <= 12; ++n) {
        const float w = MeasureText(*font, std::string(static_cast<size_t>(n), 'W'), 20).x;
        EXPECT_GT(w, lastWidth) << n;
        lastWidth = w;
    }
    Vector2 last(0, 0);
    for (float size : {8.0f, 12.0f, 20.0f, 33.0f, 60.0f, 120.0f}) {
        const Vector2 m = MeasureText(*font, "Income $1.5K", size);
        EXPECT_GT(m.x, last.x);
        EXPECT_GT(m.y, last.y);
        // Proportional: metrics come from the outlines, not from a bake.
        EXPECT_NEAR(m.x / size, MeasureText(*font, "Income $1.5K", 10).x / 10, 1e-3f);
        last = m;
    }
    // Empty text measures exactly zero in both directions, not one line high, and so does text of
    // size 0.
    EXPECT_EQ(MeasureText(*font, "", 20), Vector2(0, 0));
    EXPECT_EQ(MeasureText(*font, "abc", 0), Vector2(0, 0));
    TextSettings zero;
    zero.fontSize = 0;
    EXPECT_TRUE(LayoutText(*font, "abc", zero).quads.empty());
}

TEST_F(TextLayoutTest, RichSizeSpanIsSmaller) {
    const float plain = MeasureText(*font, "2ND", 80).x;
    const float rich = MeasureText(*font, "2<size=40>ND</size>", 80).x;
    EXPECT_LT(rich, plain);
    // The width is the sum of the parts at their own sizes: "2" at 80 and "ND" at 40.
    EXPECT_NEAR(rich, MeasureText(*font, "2", 80).x + MeasureText(*font, "ND", 40).x, 0.5f);
    // Plain mode measures the markup as text.
    EXPECT_GT(MeasureText(*font, "2<size=40>ND</size>", 80, 0, 1, false).x, plain);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndAligns) {
    TextSettings s;
    s.fontSize = 20;
    const float word = MeasureText(*font, "merge", 20).x;
    // Two and a half words wide: two words and the space between them fit but a third does not, so
    // four words make two lines.
    s.extents = Vector2(word * 2.5f, 200);
    auto r = LayoutText(*font, "merge merge merge merge", s);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_LE(r.size.x, s.extents.x);
    EXPECT_NEAR(r.size.y, 2 * font->LineHeight(20), 1e-3f);
    EXPECT_EQ(r.quads.size(), 20u);  // spaces draw nothing
    // Upper-left: first glyph near the left edge, top line near the top.
    float top = -1e9f;
    // With y upwards the first line has the largest y, so the top edge must lie within one line
    // height of 200.
    for (auto& q : r.quads) top = std::max(top, q.max.y);
    EXPECT_LE(top, 200.0f);
    EXPECT_GT(top, 200.0f - font->LineHeight(20));

    // A single long word breaks between letters instead of overflowing.
    s.extents = Vector2(word * 0.5f, 200);
    r = LayoutText(*font, "merge", s);
    EXPECT_GE(r.lineCount, 2);
    EXPECT_LE(r.size.x, s.extents.x + 1e-3f);

    // Centre alignment: equal margins; lower-right: flush right and bottom.
    s.extents = Vector2(400, 100);
    s.alignment = TextAnchor::MiddleCenter;
    r = LayoutText(*font, "Race", s);
    float lo = 1e9f, hi = -1e9f;
    for (auto& q : r.quads) {
        lo = std::min(lo, q.min.x);
        hi = std::max(hi, q.max.x);
    }
    // With equal margins the middle of the outer glyph edges is 400 / 2 = 200; the slack allows
    // for glyph boxes that do not fill their advance evenly.
    EXPECT_NEAR((lo + hi) * 0.5f, 200, 3);
    s.alignment = TextAnchor::LowerRight;
    r = LayoutText(*font, "Race", s);
    for (auto& q : r.quads) EXPECT_LE(q.max.x, 400 + 2.0f);
    EXPECT_GE(r.quads.back().max.x, 400 - r.size.x * 0.3f);
}

TEST_F(TextLayoutTest, TruncateBestFitAndNewlines) {
    TextSettings s;
    s.fontSize = 20;
    // Room for two and a half lines: the third would be cut through, so truncation drops it and
    // the fourth.
    s.extents = Vector2(1000, font->LineHeight(20) * 2.5f);
    s.truncateVertical = true;
    auto r = LayoutText(*font, "one\ntwo\nthree\nfour", s);
    EXPECT_EQ(r.lineCount, 2);
    s.truncateVertical = false;
    r = LayoutText(*font, "one\n\nthree", s);
    // The empty line between the two newlines counts, and without truncation the third line stays
    // although only 2.5 fit.
    EXPECT_EQ(r.lineCount, 3);

    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 100;
    // Without wrapping, the text cannot escape the width limit by breaking, so best fit has to
    // lower the size.
    s.wrap = false;
    s.extents = Vector2(300, 100);
    r = LayoutText(*font, "Claim x3", s);
    EXPECT_GE(r.fontSize, 10);
    EXPECT_LE(r.fontSize, 100);
    EXPECT_LE(r.size.x, 300 + 1e-3f);
    // Must be below the maximum, or the check of the next size up would prove nothing.
    ASSERT_LT(r.fontSize, 100);
    const float next = r.fontSize + 1;  // the next whole size would not fit
    EXPECT_TRUE(MeasureText(*font, "Claim x3", next).x > 300 || font->LineHeight(next) > 100);
}

TEST_F(TextLayoutTest, SymbolsAndUnknownGlyphs) {
    EXPECT_TRUE(font->HasGlyph(U'\u00D7'));
    EXPECT_TRUE(font->HasGlyph(U'\u20AC'));
    EXPECT_TRUE(font->HasGlyph(U'\u2026'));
    EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));  // not baked: drawn as the replacement glyph
    TextSettings s;
    s.fontSize = 30;
    // Three glyphs in six bytes: U+4E2D, which the font lacks, then the multiplication sign, then
    // a byte that is invalid UTF-8. The first and last are still drawn, as replacements.
    auto r = LayoutText(*font, "\xE4\xB8\xAD\xC3\x97\xFF", s);
    ASSERT_EQ(r.quads.size(), 3u);
    for (auto& q : r.quads) {
        EXPECT_NE(q.atlas, nullptr);
        EXPECT_GT(q.max.x, q.min.x);
        EXPECT_GT(q.uvMax.x, q.uvMin.x);
    }
    // Large text uses the large bake.
    s.fontSize = 100;
    r = LayoutText(*font, "A", s);
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].atlas->bakeSize, Font::kLargeBake);
    s.fontSize = 20;
    // The atlas follows the height on screen, 20 * 4, and not fontSize alone, which stays small
    // here.
    s.pixelsPerUnit = 4;  // drawn 80 px high on screen
    r = LayoutText(*font, "A", s);
    EXPECT_EQ(r.quads[0].atlas->bakeSize, Font::kLargeBake);
}

TEST(FontMissingTest, MissingFontLogsAndDrawsNothing) {
    Log::SetConsole(false);
    LogCapture log;
    auto f = Font::Load("NoSuchFace-Regular.ttf");
    // Load hands back an unusable font object instead of null, so measuring and layout can be
    // called on it and give empty results.
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->valid());
    EXPECT_TRUE(log.Contains("Font not found: NoSuchFace-Regular.ttf"));
    EXPECT_EQ(MeasureText(*f, "hello", 20), Vector2(0, 0));
    TextSettings s;
    EXPECT_TRUE(LayoutText(*f, "hello", s).quads.empty());
    EXPECT_EQ(f->AtlasFor(20), nullptr);
}
