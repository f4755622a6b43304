#include <gtest/gtest.h>

#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

class UIRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    Image* Add(Transform& parent, const std::string& name, Color c) {
        auto* img = GameObject::Create(name, &parent)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // The colours of the batches' first vertices, one per quad, in drawing order.
    std::vector<Color> QuadColours() {
        renderer.BuildBatches();
        std::vector<Color> out;
        for (auto& b : renderer.batches())
            for (size_t i = 0; i < b.vertices.size(); i += 6) out.push_back(b.vertices[i].color);
        return out;
    }
    World world;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    UIRenderer renderer;
};

const Color kA(1, 0, 0, 1), kB(0, 1, 0, 1), kC(0, 0, 1, 1), kD(1, 1, 0, 1);

}  // namespace

TEST_F(UIRendererTest, SiblingOrderIsDrawOrder) {
    auto* a = Add(root->transform(), "A", kA);
    auto* b = Add(root->transform(), "B", kB);
    Add(a->transform(), "A.child", kC);
    EXPECT_EQ(QuadColours(), (std::vector<Color>{kA, kC, kB}));
    // Moving A last draws it (and its child) on top.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(QuadColours(), (std::vector<Color>{kB, kA, kC}));
    b->transform().SetSiblingIndex(1);
    EXPECT_EQ(QuadColours(), (std::vector<Color>{kA, kC, kB}));
    // Same texture throughout: one batch.
    renderer.BuildBatches();
    EXPECT_EQ(renderer.batches().size(), 1u);
    EXPECT_EQ(renderer.graphicCount(), 3);
}

TEST_F(UIRendererTest, GroupAlphaInactiveAndDisabledAreRespected) {
    auto* a = Add(root->transform(), "A", kA);
    auto* child = Add(a->transform(), "A.child", Color(0, 0, 1, 0.5f));
    auto* b = Add(root->transform(), "B", kB);
    auto* group = a->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto colours = QuadColours();
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_FLOAT_EQ(colours[0].a, 0.5f);
    EXPECT_FLOAT_EQ(colours[1].a, 0.25f);
    EXPECT_FLOAT_EQ(colours[2].a, 1.0f);
    group->alpha = 0;  // a fully faded group is skipped
    EXPECT_EQ(QuadColours().size(), 1u);
    group->alpha = 1;
    child->gameObject().SetActive(false);
    b->SetEnabled(false);
    EXPECT_EQ(QuadColours(), (std::vector<Color>{kA}));
    // A nested canvas, disabled, hides its subtree.
    child->gameObject().SetActive(true);
    auto* nested = a->gameObject().AddComponent<Canvas>();
    nested->SetEnabled(false);
    EXPECT_TRUE(QuadColours().empty());
}

TEST_F(UIRendererTest, VerticesAreScreenPixelsAndCanvasesSort) {
    Screen::SetSize(540, 960);  // scale factor 0.5
    auto* a = Add(root->transform(), "A", kA);
    a->rectTransform().SetAnchors({0, 0}, {0, 0});
    a->rectTransform().pivot = {0, 0};
    a->rectTransform().anchoredPosition = {100, 200};
    a->rectTransform().sizeDelta = {400, 100};
    renderer.BuildBatches();
    ASSERT_EQ(renderer.batches().size(), 1u);
    Vector2 lo(1e9f), hi(-1e9f);
    for (auto& v : renderer.batches()[0].vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR(lo.x, 50, 1e-3f);
    EXPECT_NEAR(lo.y, 100, 1e-3f);
    EXPECT_NEAR(hi.x, 250, 1e-3f);
    EXPECT_NEAR(hi.y, 150, 1e-3f);

    auto* other = GameObject::Create("Overlay");
    auto* oc = other->AddComponent<Canvas>();
    Add(other->transform(), "D", kD);
    oc->sortingOrder = -1;  // drawn first although created later
    EXPECT_EQ(QuadColours(), (std::vector<Color>{kD, kA}));
    oc->sortingOrder = 5;
    EXPECT_EQ(QuadColours(), (std::vector<Color>{kA, kD}));
}

TEST_F(UIRendererTest, TextAndSpritesBatchByTexture) {
    auto* img = Add(root->transform(), "Icon", kA);
    img->sprite = Sprites::Get("coin");
    auto* label = GameObject::Create("Label", &root->transform())->AddComponent<Text>();
    label->text = "$1.5K";
    label->fontSize = 40;
    label->rectTransform().sizeDelta = {300, 60};
    Add(root->transform(), "Plain", kB);
    renderer.BuildBatches();
    if (!label->activeFont().valid()) GTEST_SKIP() << "DejaVu fonts are not installed";
    ASSERT_EQ(renderer.batches().size(), 3u);
    // The icon samples the shared page, the label's glyphs its atlas, and the plain image
    // samples nothing: its batch is plain, drawn without a texture.
    EXPECT_EQ(renderer.batches()[0].texture.sprite, &Sprites::Page());
    EXPECT_NE(renderer.batches()[1].texture.font, nullptr);
    EXPECT_EQ(renderer.batches()[1].vertices.size(), 5u * 6);
    EXPECT_EQ(renderer.batches()[2].texture, UITextureRef{});
    label->gameObject().SetActive(false);
    renderer.BuildBatches();
    EXPECT_EQ(renderer.batches().size(), 2u);
}

// Plain images in a row share one plain batch, a sprite between them starts a page batch, and a
// sliced panel is its plain white centre and then its sampled border: only triangles that read
// nothing but white are plain.
TEST_F(UIRendererTest, PlainImagesBatchApartFromSprites) {
    Add(root->transform(), "A", kA);
    Add(root->transform(), "B", kB);
    Add(root->transform(), "Coin", kC)->sprite = Sprites::Get("coin");
    auto* panel = Add(root->transform(), "Panel", kD);
    panel->sprite = Sprites::Get("rounded");
    panel->type = Image::Type::Sliced;
    renderer.BuildBatches();
    const auto& b = renderer.batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].texture, UITextureRef{});
    EXPECT_EQ(b[0].vertices.size(), 12u);
    EXPECT_EQ(b[1].texture.sprite, &Sprites::Page());
    EXPECT_EQ(b[2].texture, UITextureRef{});
    EXPECT_EQ(b[2].vertices.size(), 6u);
    EXPECT_EQ(b[2].vertices[0].color, kD);
    EXPECT_EQ(b[3].texture.sprite, &Sprites::Page());
    EXPECT_EQ(b[3].vertices.size(), 8u * 6);
    for (const UIVertex& v : b[3].vertices) EXPECT_NE(v.uv, Sprites::WhiteUV());
}

// Under the panel blending a fully transparent triangle changes no pixel, so it is not sent at
// all (a software rasteriser would still blend every pixel it covers); one that shows at any
// corner stays, and an invisible label no longer splits the batch around it.
TEST_F(UIRendererTest, FullyTransparentTrianglesAreLeftOut) {
    struct Case {
        float alpha;
        bool drawn;
    };
    for (const Case c : {Case{0.0f, false}, Case{-0.5f, false}, Case{0.004f, true}, Case{1.0f, true}}) {
        GameObject* row = GameObject::Create("Row", &root->transform());
        row->AddComponent<RectTransform>();
        Add(row->transform(), "A", kA);
        Add(row->transform(), "Middle", Color(0, 0, 1, c.alpha));
        Add(row->transform(), "B", kB);
        const auto colours = QuadColours();
        ASSERT_EQ(colours.size(), c.drawn ? 3u : 2u) << c.alpha;
        EXPECT_EQ(colours.front(), kA);
        EXPECT_EQ(colours.back(), kB);
        row->SetActive(false);
    }

    Add(root->transform(), "A", kA);
    auto* label = GameObject::Create("Hidden Label", &root->transform())->AddComponent<Text>();
    label->text = "hidden";
    label->fontSize = 40;
    label->rectTransform().sizeDelta = {300, 60};
    label->color = Color(1, 1, 1, 0);
    Add(root->transform(), "B", kB);
    renderer.BuildBatches();
    ASSERT_EQ(renderer.batches().size(), 1u);
    EXPECT_EQ(renderer.batches()[0].vertices.size(), 12u);
    // A group fading the label in brings its glyphs back between the two images.
    label->color.a = 1;
    renderer.BuildBatches();
    if (!label->activeFont().valid()) GTEST_SKIP() << "DejaVu fonts are not installed";
    EXPECT_EQ(renderer.batches().size(), 3u);
}
