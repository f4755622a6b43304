// The panel renderer on a GL context (offscreen; skipped where none can be made): opaque and
// translucent plain images alternating in one batch, where opaque runs are drawn without
// blending, give the same picture as blending every one of them.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Display.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRenderer.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

TEST(UIRendererDraw, OpaqueAndTranslucentRunsBlendAsEachImageSays) {
    Log::SetConsole(false);
    constexpr int kSize = 32;
    World world;
    Display::Settings ds;
    ds.mode = Display::Mode::Offscreen;
    ds.width = kSize;
    ds.height = kSize;
    std::string why;
    auto display = Display::Open(ds, &why);
    if (!display) GTEST_SKIP() << "no GL 3.3 context can be made here: " << why;
    Screen::SetSize(kSize, kSize);
    UIRenderer renderer;
    {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        // Images over the anchor rectangle lo..hi, in drawing order: opaque, translucent, opaque,
        // translucent, so one plain batch switches blending off and on twice.
        auto add = [&](const char* name, Vector2 lo, Vector2 hi, Color c) {
            auto* img = GameObject::Create(name, &root->transform())->AddComponent<Image>();
            img->color = c;
            img->rectTransform().SetAnchors(lo, hi);
            img->rectTransform().sizeDelta = {0, 0};
        };
        add("Red", {0, 0}, {1, 1}, {1, 0, 0, 1});
        add("Green", {0, 0}, {0.5f, 1}, {0, 1, 0, 0.5f});
        add("Blue", {0, 0.5f}, {1, 1}, {0, 0, 1, 1});
        add("White", {0.5f, 0}, {1, 1}, {1, 1, 1, 0.5f});
        renderer.BuildBatches();
        ASSERT_EQ(renderer.batches().size(), 1u) << "all four are plain: one batch";

        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(kSize, kSize);
        const auto px = display->ReadPixels();  // top row first
        struct Case {
            const char* where;
            int x, y;
            int r, g, b;
        };
        const Case cases[] = {
            {"bottom left: green at half over red", 8, 24, 128, 128, 0},
            {"top left: opaque blue over both", 8, 8, 0, 0, 255},
            {"bottom right: white at half over red", 24, 24, 255, 128, 128},
            {"top right: white at half over opaque blue", 24, 8, 128, 128, 255},
        };
        for (const Case& c : cases) {
            const size_t i = (static_cast<size_t>(c.y) * kSize + c.x) * 4;
            EXPECT_NEAR(px[i], c.r, 2) << c.where;
            EXPECT_NEAR(px[i + 1], c.g, 2) << c.where;
            EXPECT_NEAR(px[i + 2], c.b, 2) << c.where;
        }
        renderer.ReleaseGL();
    }
}

}  // namespace
