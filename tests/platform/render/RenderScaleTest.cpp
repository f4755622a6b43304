// The render scale: the 3D picture drawn smaller and stretched to the window, the overlays
// (panels, text) drawn after it at the window's full size.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/runtime/GameObject.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

namespace {

class RenderScaleTest : public RenderTest::Offscreen<96, 64> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (!display) return;
        // A black background with a white box whose left edge runs down the middle of the view.
        GameObject* camGo = GameObject::Create("Main Camera");
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        cam->backgroundColor = {0, 0, 0, 1};
        GameObject* box = GameObject::Create("Box");
        box->transform().SetPosition({5.13f, 0, 10});
        box->AddComponent<MeshFilter>()->sharedMesh = Meshes::Box({10, 10, 1});
        box->AddComponent<MeshRenderer>(std::make_shared<Material>("Unlit"));
        // An overlay: a white block whose left edge is at an odd window pixel.
        overlay = Renderer::AddOverlay([](int, int h) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(kOverlayLeft, 0, 8, h / 4);
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        });
    }
    void TearDown() override {
        if (overlay) Renderer::RemoveOverlay(overlay);
        Offscreen::TearDown();
    }
    // Grey levels (red channel) of one row, counted from the bottom.
    std::vector<int> Row(int yFromBottom) {
        world.Step(1.0f / 30);
        const auto px = display->ReadPixels();
        std::vector<int> row;
        const int y = kH - 1 - yFromBottom;
        for (int x = 0; x < kW; ++x) row.push_back(px[(static_cast<size_t>(y) * kW + x) * 4]);
        return row;
    }
    // Pixels strictly between black and white: how soft the edges in the row are.
    static int Soft(const std::vector<int>& row, int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x) n += row[static_cast<size_t>(x)] > 8 && row[static_cast<size_t>(x)] < 247;
        return n;
    }
    static constexpr int kOverlayLeft = 13;
    int overlay = 0;
};

TEST_F(RenderScaleTest, WorldIsScaledAndOverlaysStaySharp) {
    QualitySettings::renderScale = 1.0f;
    const auto full3d = Row(kH / 2);
    const auto fullOverlay = Row(2);
    EXPECT_EQ(renderer->stats().sceneWidth, kW);
    EXPECT_EQ(Soft(full3d, 0, kW), 0) << "without scaling the box edge is a hard step";

    QualitySettings::renderScale = 0.25f;
    const auto scaled3d = Row(kH / 2);
    EXPECT_EQ(renderer->stats().sceneWidth, kW / 4);
    EXPECT_EQ(renderer->stats().sceneHeight, kH / 4);
    EXPECT_GE(Soft(scaled3d, 0, kW), 2) << "a quarter-size picture stretched 4x blurs the box edge";
    // The box is still where it was: its edge within one picture pixel (4 window pixels).
    auto edge = [](const std::vector<int>& row) {
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x] >= 128) return static_cast<int>(x);
        return -1;
    };
    ASSERT_GT(edge(full3d), 0);
    EXPECT_NEAR(edge(scaled3d), edge(full3d), 4);

    // The overlay row at the bottom: drawn at full size, the same hard step in both.
    const auto scaledOverlay = Row(2);
    EXPECT_EQ(Soft(scaledOverlay, 0, kW / 3), 0);
    EXPECT_EQ(scaledOverlay[kOverlayLeft - 1], fullOverlay[kOverlayLeft - 1]);
    EXPECT_EQ(scaledOverlay[kOverlayLeft], 255);

    // Graded, the scaled picture is stretched the same way (the pass filters its source).
    Shader::SetGlobalFloat("_Contrast", std::nextafter(1.0f, 2.0f));
    const auto graded = Row(kH / 2);
    for (int x = 0; x < kW; ++x) EXPECT_NEAR(graded[static_cast<size_t>(x)], scaled3d[static_cast<size_t>(x)], 1) << x;
}

// A picture exactly half the window's size is stretched unfiltered: every window pixel copies
// one picture pixel, so the box edge stays a hard step, columns come in equal pairs, and the edge
// is where the full-size picture has it (within one picture pixel). Graded, the same.
TEST_F(RenderScaleTest, HalfSizePictureIsStretchedPixelForPixel) {
    QualitySettings::renderScale = 1.0f;
    const auto full3d = Row(kH / 2);
    QualitySettings::renderScale = 0.5f;
    const auto half = Row(kH / 2);
    EXPECT_EQ(renderer->stats().sceneWidth, kW / 2);
    EXPECT_EQ(Soft(half, 0, kW), 0) << "no blend between neighbouring picture pixels";
    for (int x = 0; x < kW; x += 2) EXPECT_EQ(half[static_cast<size_t>(x)], half[static_cast<size_t>(x) + 1]) << x;
    auto edge = [](const std::vector<int>& row) {
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x] >= 128) return static_cast<int>(x);
        return -1;
    };
    ASSERT_GT(edge(full3d), 0);
    EXPECT_NEAR(edge(half), edge(full3d), 2);
    Shader::SetGlobalFloat("_Contrast", std::nextafter(1.0f, 2.0f));
    const auto graded = Row(kH / 2);
    for (int x = 0; x < kW; ++x) EXPECT_NEAR(graded[static_cast<size_t>(x)], half[static_cast<size_t>(x)], 1) << x;
}

// Readying a frame while loading draws into one pixel only and leaves nothing behind: the next
// frame is the picture a frame without it would have been, at every scale.
TEST_F(RenderScaleTest, PrewarmLeavesTheNextFrameWhole) {
    for (const float scale : {1.0f, 0.5f, 0.25f}) {
        QualitySettings::renderScale = scale;
        const auto plain = Row(kH / 2);
        const auto plainOverlay = Row(2);
        renderer->Prewarm();
        EXPECT_EQ(Row(kH / 2), plain) << scale;
        renderer->Prewarm();
        EXPECT_EQ(Row(2), plainOverlay) << scale;
    }
}

// The game reads what the last frame saw (a car out of view is not simulated); the readying
// frame is not one the player sees and changes none of it.
TEST_F(RenderScaleTest, PrewarmLeavesVisibilityToTheFramesShown) {
    ASSERT_EQ(Renderer::All().size(), 1u);
    Renderer* box = Renderer::All().front();
    EXPECT_FALSE(box->isVisible()) << "no frame drawn yet";
    renderer->Prewarm();
    EXPECT_FALSE(box->isVisible());
    world.Step(1.0f / 30);
    EXPECT_TRUE(box->isVisible());
    box->transform().SetPosition({0, 0, -50});  // behind the camera
    renderer->Prewarm();
    EXPECT_TRUE(box->isVisible()) << "still as the last frame saw it";
}

TEST(RenderScaleChoice, AutomaticScaleKeepsLargeScreensWithinThePixelBudget) {
    World world;
    EXPECT_EQ(QualitySettings::EffectiveRenderScale(540, 960), 1.0f);
    const float big = QualitySettings::EffectiveRenderScale(1080, 1920);
    EXPECT_LT(big, 1.0f);
    EXPECT_LE(1080.0 * big * 1920.0 * big, QualitySettings::kAutoScalePixels * 1.001);
    const struct {
        float set, expected;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {0.01f, QualitySettings::kMinRenderScale}, {-1.0f, big}};
    for (const auto& c : cases) {
        QualitySettings::renderScale = c.set;
        EXPECT_FLOAT_EQ(QualitySettings::EffectiveRenderScale(1080, 1920), c.expected) << c.set;
        // The same choice before any world exists (the window is made first).
        EXPECT_FLOAT_EQ(QualitySettings::RenderScaleFor(c.set, 1080, 1920), c.expected) << c.set;
    }
}

// A window made without a depth buffer (it started beyond the pixel budget, then shrank) still
// hides the far box behind the near one at full scale: the world goes through the picture.
class RenderScaleWindow : public RenderTest::Fixture {};

TEST_F(RenderScaleWindow, WindowWithoutDepthStillDepthTestsTheWorld) {
    Display::Settings ds;
    ds.mode = Display::Mode::Offscreen;
    ds.width = 32;
    ds.height = 32;
    ds.depthBuffer = false;
    std::string why;
    auto display = Display::Open(ds, &why);
    if (!display) GTEST_SKIP() << "no GL 3.3 context can be made here: " << why;
    {
        RenderSystem renderer(world, display.get());
        QualitySettings::renderScale = 1.0f;
        auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        cam->backgroundColor = {0, 0, 1, 1};
        auto box = [](const char* name, float z, float size, Color c) {
            GameObject* go = GameObject::Create(name);
            go->transform().SetPosition({0, 0, z});
            go->AddComponent<MeshFilter>()->sharedMesh = Meshes::Box({size, size, 1});
            go->AddComponent<MeshRenderer>(Material::Create("Unlit", c));
        };
        box("Far", 20, 100, {1, 0, 0, 1});  // fills the view
        box("Near", 5, 1, {0, 1, 0, 1});    // drawn first (near to far), must stay in front
        world.Step(1.0f / 30);
        EXPECT_EQ(renderer.stats().sceneWidth, 32);
        const auto px = display->ReadPixels();
        const size_t centre = (16u * 32 + 16) * 4, corner = 0;
        EXPECT_EQ(px[centre + 1], 255) << "the near box";
        EXPECT_EQ(px[centre], 0);
        EXPECT_EQ(px[corner], 255) << "the far box around it";
    }
}

}  // namespace
