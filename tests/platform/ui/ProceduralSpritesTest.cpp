#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/Sprite.h"

using namespace Platform;
using namespace Platform::UI;

TEST(ProceduralSpritesTest, AlphaAtCentreCornerAndEdge) {
    struct Case {
        const char* name;
        float centre, corner;
    } cases[] = {
        {"rounded", 1, 0}, {"circle", 1, 0}, {"ring", 0, 0},  {"padlock", 1, 0}, {"ad", 0, 0},
        {"coin", 1, 0},    {"star", 1, 0},   {"nitro", 1, 0}, {"checker", 1, 1},
    };
    for (const Case& c : cases) {
        auto s = Sprites::Get(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        ASSERT_EQ(s->pixels.size(), static_cast<size_t>(s->width * s->height * 4));
        // The padlock's centre is at the keyhole's top; look a little above it, on the body.
        const int cy = std::string(c.name) == "padlock" ? s->height / 2 + s->height / 40 : s->height / 2;
        EXPECT_NEAR(s->Alpha(s->width / 2, cy), c.centre, 0.02f) << c.name;
        EXPECT_NEAR(s->Alpha(0, 0), c.corner, 0.02f) << c.name;
        EXPECT_NEAR(s->Alpha(s->width - 1, s->height - 1), c.corner, 0.02f) << c.name;
    }
    // Shapes with holes: the ring is solid on its band, the badge around its cut-out triangle.
    auto ring = Sprites::Get("ring");
    EXPECT_GT(ring->Alpha(64, 128 - 1 - 7), 0.95f);
    auto ad = Sprites::Get("ad");
    EXPECT_GT(ad->Alpha(64, 12), 0.95f);
}

TEST(ProceduralSpritesTest, EdgesAreAntialiased) {
    auto circle = ProceduralSprites::Circle(128);
    int partial = 0;
    for (int x = 0; x < 128; ++x) {
        const float a = circle->Alpha(x, 40);  // off the middle row, whose ends land on pixel boundaries
        if (a > 0.02f && a < 0.98f) ++partial;
    }
    EXPECT_GE(partial, 2);  // one soft pixel at each side of a row through the middle
    EXPECT_LE(partial, 6);
    auto rounded = ProceduralSprites::RoundedRect(64, 24);
    EXPECT_EQ(rounded->border, Vector4(25, 25, 25, 25));
    EXPECT_GT(rounded->Alpha(32, 1), 0.45f);  // straight edges reach the bitmap's edge
}

TEST(ProceduralSpritesTest, HandPointsUpAndRegistryBehaves) {
    World world;
    auto hand = Sprites::Get("hand");
    // The finger tip is in the upper part, left of centre; the right top is empty.
    EXPECT_GT(hand->Alpha(hand->width * 40 / 100, hand->height * 20 / 100), 0.9f);
    EXPECT_LT(hand->Alpha(hand->width * 85 / 100, hand->height * 15 / 100), 0.05f);
    EXPECT_EQ(Sprites::Get("hand"), hand);  // generated once
    Log::SetConsole(false);
    LogCapture log;
    EXPECT_EQ(Sprites::Get("no-such-sprite"), nullptr);
    EXPECT_TRUE(log.Contains("Unknown sprite \"no-such-sprite\""));
    auto mine = std::make_shared<Sprite>("mine", 2, 2);
    Sprites::Register("mine", mine);
    EXPECT_EQ(Sprites::Get("mine"), mine);
    EXPECT_EQ(Sprites::BuiltInNames().size(), 10u);
}

TEST(ProceduralSpritesTest, BuiltInsShareOnePageWithTheirPixels) {
    const Sprite& page = Sprites::Page();
    for (const std::string& name : Sprites::BuiltInNames()) {
        auto s = Sprites::Get(name);
        ASSERT_EQ(s->page, &page) << name;
        // Sample the page where TextureUV says the sprite is: it matches the sprite's own pixels.
        for (Vector2 f : {Vector2(0.5f, 0.5f), Vector2(0.2f, 0.8f), Vector2(0.9f, 0.1f)}) {
            const Vector2 uv = s->TextureUV(f);
            const int px = static_cast<int>(uv.x * page.width), py = static_cast<int>(uv.y * page.height);
            const int sx = static_cast<int>(f.x * s->width), sy = static_cast<int>((1 - f.y) * s->height);
            EXPECT_EQ(page.Pixel(px, py), s->Pixel(sx, sy)) << name << " at " << f.x << "," << f.y;
        }
    }
    // Rectangles do not overlap.
    auto names = Sprites::BuiltInNames();
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            const Vector4 a = Sprites::Get(names[i])->pageRect, b = Sprites::Get(names[j])->pageRect;
            EXPECT_TRUE(a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y) << names[i] << " / " << names[j];
        }
    const Vector2 w = Sprites::WhiteUV();
    EXPECT_EQ(page.Pixel(static_cast<int>(w.x * page.width), static_cast<int>(w.y * page.height)),
              (Color32{255, 255, 255, 255}));
}
