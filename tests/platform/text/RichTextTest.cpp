/*
 * Checks how ParseRichText cuts marked-up text into spans with their own size and color, and that
 * tags it cannot accept stay in the text. ExpectSpans parses with a base size of 20 and compares
 * text and size; color is checked on the spans directly.
 */
#include <gtest/gtest.h>

#include "platform/text/RichText.h"

using namespace Platform;

namespace {
struct S {
    std::string text;
    float size;
};
void ExpectSpans(const std::string& in, const std::vector<S>& want) {
    const auto got = ParseRichText(in, 20);
    // Stops the helper when the counts differ, so the loop cannot index past a shorter result.
    ASSERT_EQ(got.size(), want.size()) << in;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << in;
        EXPECT_FLOAT_EQ(got[i].size, want[i].size) << in;
    }
}
}  // namespace

TEST(RichTextTest, SizeSpansAndNesting) {
    ExpectSpans("2<size=40>ND</size>", {{"2", 20}, {"ND", 40}});
    ExpectSpans("<size=15>Engine</size>\nTier 3", {{"Engine", 15}, {"\nTier 3", 20}});
    ExpectSpans("Sell Back\n<size=22>$1.5K</size>", {{"Sell Back\n", 20}, {"$1.5K", 22}});
    // A closing tag returns to the enclosing size, not the base: d is 10 again after c at 30, and
    // only e is back at 20.
    ExpectSpans("a<size=10>b<size=30>c</size>d</size>e", {{"a", 20}, {"b", 10}, {"c", 30}, {"d", 10}, {"e", 20}});
    ExpectSpans("<size=12.5>x</size>", {{"x", 12.5f}});
    ExpectSpans("<size=\"30\">q</size>", {{"q", 30}});
    // An empty span leaves nothing; equal neighbours merge.
    ExpectSpans("a<size=30></size>b", {{"ab", 20}});
    ExpectSpans("<size=20>a</size>b", {{"ab", 20}});
}

TEST(RichTextTest, MalformedMarkupIsDrawnLiterally) {
    ExpectSpans("<size=abc>x</size>", {{"<size=abc>x</size>", 20}});        // bad value
    ExpectSpans("<size=0>x</size>", {{"<size=0>x</size>", 20}});            // non-positive
    ExpectSpans("<size=30>never closed", {{"<size=30>never closed", 20}});  // unmatched open
    ExpectSpans("stray</size> close", {{"stray</size> close", 20}});        // unmatched close
    ExpectSpans("<b>bold</b>", {{"<b>bold</b>", 20}});                      // unknown tag
    ExpectSpans("a < b > c", {{"a < b > c", 20}});
    ExpectSpans("<size=30", {{"<size=30", 20}});  // no closing bracket
    // Crossing tags: the inner close is literal, the color pair holds, the size open is literal.
    const auto spans = ParseRichText("<size=10><color=#ff0000>a</size>b</color>", 20);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, "<size=10>");
    EXPECT_EQ(spans[1].text, "a</size>b");
    EXPECT_EQ(spans[1].color, Color(1, 0, 0, 1));
}

TEST(RichTextTest, ColourTagsAndPlainMode) {
    const auto spans = ParseRichText("x<color=#00FF0080>y</color><color=red>z</color>", 20, Color(1, 1, 1, 0.5f));
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].color, Color(1, 1, 1, 0.5f));
    // The tag's alpha is multiplied by the label's: 0x80 is 128, and 128 / 255 * 0.5 is about
    // 0.251.
    EXPECT_NEAR(spans[1].color.a, (128.0f / 255.0f) * 0.5f, 1e-6f);  // fading the label fades the span
    // A named color is opaque, so the label's own 0.5 is what remains.
    EXPECT_EQ(spans[2].color, Color(1, 0, 0, 0.5f));
    // The final false turns markup off, leaving one span with the tags as text.
    const auto plain = ParseRichText("2<size=40>ND</size>", 20, Color::white(), false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "2<size=40>ND</size>");
    EXPECT_EQ(StripRichText("2<size=40>ND</size>"), "2ND");
}
