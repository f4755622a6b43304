#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/Shadow.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        auto* c = GameObject::Create("Canvas");
        c->AddComponent<Canvas>();
        image = GameObject::Create("Image", &c->transform())->AddComponent<Image>();
        image->rectTransform().sizeDelta = {200, 100};
    }
    struct Extents {
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        float area = 0;
    };
    Extents Measure(const UIMesh& m) {
        Extents e;
        for (auto& p : m.parts)
            for (size_t i = 0; i + 2 < p.vertices.size(); i += 3) {
                const Vector2 a = p.vertices[i].position, b = p.vertices[i + 1].position,
                              c = p.vertices[i + 2].position;
                e.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
                for (const Vector2& v : {a, b, c}) {
                    e.lo = glm::min(e.lo, v);
                    e.hi = glm::max(e.hi, v);
                }
            }
        return e;
    }
    UIMesh Build() {
        UIMesh m;
        image->BuildMesh(m, image->rectTransform().rect(), 1);
        return m;
    }
    World world;
    Image* image = nullptr;
};

}  // namespace

TEST_F(ImageTest, HorizontalAndVerticalFillCropGeometryAndUV) {
    image->type = Image::Type::Filled;
    image->sprite = ProceduralSprites::RoundedRect();
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 lo, hi;
        float uMin, uMax;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.6f, {-100, -50}, {20, 50}, 0, 0.6f},
        {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50}, {100, 50}, 0.75f, 1},
        {Image::FillMethod::Vertical, 0, 0.5f, {-100, -50}, {100, 0}, 0, 1},
        {Image::FillMethod::Vertical, 1, 0.1f, {-100, 40}, {100, 50}, 0, 1},
        {Image::FillMethod::Horizontal, 0, 1.7f, {-100, -50}, {100, 50}, 0, 1},  // clamped
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const UIMesh m = Build();
        ASSERT_EQ(m.vertexCount(), 6u);
        const Extents e = Measure(m);
        EXPECT_NEAR(e.lo.x, c.lo.x, 1e-3f);
        EXPECT_NEAR(e.lo.y, c.lo.y, 1e-3f);
        EXPECT_NEAR(e.hi.x, c.hi.x, 1e-3f);
        EXPECT_NEAR(e.hi.y, c.hi.y, 1e-3f);
        float uLo = 1, uHi = 0;
        for (auto& v : m.parts[0].vertices) {
            uLo = std::min(uLo, v.uv.x);
            uHi = std::max(uHi, v.uv.x);
        }
        EXPECT_NEAR(uLo, c.uMin, 1e-5f);
        EXPECT_NEAR(uHi, c.uMax, 1e-5f);
    }
    for (float empty : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        image->fillAmount = empty;
        EXPECT_EQ(Build().vertexCount(), 0u) << empty;
    }
}

TEST_F(ImageTest, RadialFillFollowsTheEdges) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->rectTransform().sizeDelta = {100, 100};
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        size_t triangles;
        Vector2 lo, hi;
    } cases[] = {
        // From the top, clockwise, a quarter: the upper-right quadrant (one edge crossed at a corner).
        {2, true, 0.25f, 2, {0, 0}, {50, 50}},
        // From the bottom, counter-clockwise, a quarter: the lower-right quadrant.
        {0, false, 0.25f, 2, {0, -50}, {50, 0}},
        // From the right, clockwise, 0.125: the triangle down to the lower-right corner.
        {1, true, 0.125f, 1, {0, -50}, {50, 0}},
        // Full: four corners passed, five triangles.
        {2, true, 1.0f, 5, {-50, -50}, {50, 50}},
        {2, true, 0.3f, 2, {0, -50 * std::tan(0.1f * 3.14159265f)}, {50, 50}},  // ends 18 degrees below the right
    };
    for (const Case& c : cases) {
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const UIMesh m = Build();
        EXPECT_EQ(m.vertexCount(), c.triangles * 3) << c.amount;
        const Extents e = Measure(m);
        EXPECT_NEAR(e.lo.x, c.lo.x, 1e-2f) << c.amount;
        EXPECT_NEAR(e.lo.y, c.lo.y, 1e-2f) << c.amount;
        EXPECT_NEAR(e.hi.x, c.hi.x, 1e-2f) << c.amount;
        EXPECT_NEAR(e.hi.y, c.hi.y, 1e-2f) << c.amount;
        // The pie of a square covers the fraction of its area only at multiples of 1/8.
        if (c.amount == 0.25f || c.amount == 1.0f || c.amount == 0.125f) {
            EXPECT_NEAR(e.area, c.amount * 10000, 1) << c.amount;
        }
    }
}

TEST_F(ImageTest, SlicedKeepsBordersAndPreserveAspectFits) {
    image->sprite = ProceduralSprites::RoundedRect(64, 24);  // border 25 px each side
    image->type = Image::Type::Sliced;
    image->rectTransform().sizeDelta = {300, 120};
    UIMesh m = Build();
    EXPECT_EQ(m.vertexCount(), 9u * 6);
    // The white centre comes first as a plain quad; then the slices, the lower-left keeping the
    // border size.
    ASSERT_EQ(m.parts.size(), 2u);
    EXPECT_EQ(m.parts[0].texture, UITextureRef{});
    EXPECT_EQ(m.parts[0].vertices.size(), 6u);
    const auto& v = m.parts[1].vertices;
    EXPECT_NEAR(v[0].position.x, -150, 1e-3f);
    EXPECT_NEAR(v[2].position.x, -150 + 25, 1e-3f);
    EXPECT_NEAR(v[2].position.y, -60 + 25, 1e-3f);
    image->fillCenter = false;
    EXPECT_EQ(Build().vertexCount(), 8u * 6);
    // Smaller than both borders: the corners shrink together and stay within the rectangle.
    image->rectTransform().sizeDelta = {30, 30};
    const auto e = Measure(Build());
    EXPECT_NEAR(e.hi.x - e.lo.x, 30, 1e-3f);

    image->type = Image::Type::Simple;
    image->sprite = ProceduralSprites::Checker(64, 8);  // square picture
    image->rectTransform().sizeDelta = {200, 100};
    image->preserveAspect = true;
    const auto f = Measure(Build());
    EXPECT_NEAR(f.hi.x - f.lo.x, 100, 1e-3f);
    EXPECT_NEAR(f.lo.x, -50, 1e-3f);
}

TEST_F(ImageTest, ShadowAndOutlineDrawBehind) {
    image->color = Color(1, 1, 1, 0.5f);
    auto* shadow = image->gameObject().AddComponent<Shadow>();
    shadow->effectDistance = {4, -4};
    shadow->effectColor = Color(0, 0, 0, 0.8f);
    UIMesh m = Build();
    ASSERT_EQ(m.vertexCount(), 12u);
    const auto& v = m.parts[0].vertices;
    EXPECT_NEAR(v[0].position.x, -100 + 4, 1e-4f);
    EXPECT_NEAR(v[0].color.a, 0.4f, 1e-5f);     // effect alpha times the graphic's
    EXPECT_NEAR(v[6].position.x, -100, 1e-4f);  // the graphic itself comes last, on top
    shadow->SetEnabled(false);
    EXPECT_EQ(Build().vertexCount(), 6u);
    image->gameObject().AddComponent<Outline>();
    EXPECT_EQ(Build().vertexCount(), 30u);
}

// A sliced centre is drawn plain (no sampling, the image's colour) only when it and the texels
// filtering reads around it are opaque white; one texel off anywhere there keeps it sampled.
TEST_F(ImageTest, SlicedCentreIsPlainOnlyWhenItIsWhite) {
    struct Case {
        const char* name;
        int x, y;  // a texel made grey (row 0 at the top), or -1 for none
        bool plain;
    };
    // 32 x 32, border 8: the centre spans texels 8..23, filtering reaches 7..24.
    const Case cases[] = {
        {"all white", -1, -1, true}, {"inside the centre", 15, 16, false}, {"the texel left of it", 7, 12, false},
        {"below it", 12, 24, false}, {"two texels out", 5, 12, true},
    };
    for (const Case& c : cases) {
        auto sprite = std::make_shared<Sprite>("panel", 32, 32);
        std::fill(sprite->pixels.begin(), sprite->pixels.end(), 255);
        if (c.x >= 0) sprite->pixels[(static_cast<size_t>(c.y) * 32 + c.x) * 4] = 128;
        sprite->border = Vector4(8);
        image->sprite = sprite;
        image->type = Image::Type::Sliced;
        image->color = Color(0.2f, 0.4f, 0.6f, 1);
        const UIMesh m = Build();
        EXPECT_EQ(m.vertexCount(), 9u * 6) << c.name;
        const bool plain = !m.parts.empty() && m.parts[0].texture == UITextureRef{};
        EXPECT_EQ(plain, c.plain) << c.name;
        if (plain) EXPECT_EQ(m.parts[0].vertices[0].color, image->color) << c.name;
    }
    // The answer follows the pixels once their version moves on.
    auto sprite = std::make_shared<Sprite>("panel", 32, 32);
    std::fill(sprite->pixels.begin(), sprite->pixels.end(), 255);
    sprite->border = Vector4(8);
    EXPECT_TRUE(sprite->WhiteCentre());
    sprite->pixels[(16 * 32 + 16) * 4 + 3] = 0;
    ++sprite->version;
    EXPECT_FALSE(sprite->WhiteCentre());
}
