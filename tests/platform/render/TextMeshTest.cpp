/*
 * Lays out small labels and checks their bounds, glyph colours and atlas textures. Make places a
 * label in the fixture's world; the tests then change its fields and read results back, so each
 * query has to reflect the latest values. Tests skip without the font, because the measurements
 * need real glyphs.
 */
#include <gtest/gtest.h>

#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

namespace {

class TextMeshTest : public RenderTest::Fixture {
protected:
    TextMesh* Make(const std::string& s) {
        GameObject* go = GameObject::Create("Text");
        go->transform().SetPosition({0, 2, 10});
        auto* t = go->AddComponent<TextMesh>();
        t->text = s;
        return t;
    }
};

TEST_F(TextMeshTest, SizeFollowsCharacterSizeAndRichSizeTags) {
    TextMesh* t = Make("Race");
    if (!Font::Default()->valid()) GTEST_SKIP() << "the DejaVu font is not installed";
    const Bounds a = t->bounds();
    EXPECT_NEAR(a.center.x, 0, 0.05f);  // centred on its object
    EXPECT_NEAR(a.center.y, 2, 0.2f);
    EXPECT_FLOAT_EQ(a.extents.z, 0);
    t->characterSize = 2;
    const Bounds b = t->bounds();
    EXPECT_NEAR(b.extents.x, 2 * a.extents.x, 1e-3f);  // re-laid out and scaled
    t->characterSize = 1;
    t->text = "<size=20>Race</size>";
    // The tag gives an absolute size, and 20 is expected to be twice the height of the untagged
    // text.
    EXPECT_NEAR(t->bounds().extents.y, 2 * a.extents.y, 0.05f * a.extents.y);
    EXPECT_EQ(t->layout().quads.size(), 4u);  // the tags draw nothing
}

TEST_F(TextMeshTest, ColourIsTheBaseColourOfTheGlyphs) {
    TextMesh* t = Make("ab<color=#00FF00>c</color>");
    if (!Font::Default()->valid()) GTEST_SKIP() << "the DejaVu font is not installed";
    // The colour is set through the IColored interface, which code unaware of TextMesh can use
    // too.
    IColored& c = *t;
    c.SetColor({1, 0, 0, 0.5f});
    EXPECT_EQ(c.GetColor(), Color(1, 0, 0, 0.5f));
    std::vector<RenderVertex> v;
    std::vector<std::uint32_t> i;
    t->BuildGeometry({}, v, i);
    // Three glyphs with four vertices each; v[8] is therefore the first vertex of the third glyph,
    // the tagged c.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(v[8].color.g, 1, 1e-6f);  // the span keeps its own colour
    EXPECT_NE(t->sharedMaterial()->mainTexture, nullptr);
    t->text.clear();
    EXPECT_TRUE(t->empty());
}

// The sharp bake is megabytes: labels drawing from the same atlas share one texture, a label in
// another style draws from its own atlas.
TEST_F(TextMeshTest, LabelsShareTheirAtlasTexture) {
    TextMesh* a = Make("$25");
    TextMesh* b = Make("Locked");
    TextMesh* bold = Make("$25");
    bold->fontStyle = FontStyle::Bold;
    if (!Font::Default()->valid()) GTEST_SKIP() << "the DejaVu font is not installed";
    for (TextMesh* t : {a, b, bold}) ASSERT_FALSE(t->empty());
    const Texture2DPtr shared = a->sharedMaterial()->mainTexture;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(b->sharedMaterial()->mainTexture, shared);
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());  // materials stay each label's own
    // Without a separate bold font both styles return the same font object, and sharing the
    // texture is then correct.
    if (Font::Default(FontStyle::Bold).get() != Font::Default().get())
        EXPECT_NE(bold->sharedMaterial()->mainTexture, shared);
    // The texture is as wide as the atlas that the label's quads refer to.
    EXPECT_EQ(shared->width(), a->layout().quads.front().atlas->width);
}

}  // namespace
