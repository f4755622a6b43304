#include <gtest/gtest.h>

#include <set>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "scenes/GalleryScene.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Engine;

namespace {

class OffscreenTest : public RenderTest::Fixture {
protected:
    static constexpr int kW = 90, kH = 160;

    void SetUp() override {
        RenderTest::Fixture::SetUp();
        Display::Settings ds;
        ds.mode = Display::Mode::Offscreen;
        ds.width = kW;
        ds.height = kH;
        std::string why;
        display = Display::Open(ds, &why);
        if (!display) GTEST_SKIP() << "no GL 3.3 context can be made here: " << why;
        renderer = std::make_unique<RenderSystem>(world, display.get());
        world.AddScene("Gallery", Scenes::BuildGallery);
        world.LoadSceneNow(0);
    }
    void TearDown() override {
        renderer.reset();
        display.reset();
        RenderTest::Fixture::TearDown();
    }
    std::vector<std::uint8_t> Frame(int steps = 3) {
        for (int i = 0; i < steps; ++i) world.Step(1.0f / 30);
        return display->ReadPixels();
    }
    // Pixel at screen point (origin bottom-left) in the top-down image.
    static Color32 At(const std::vector<std::uint8_t>& px, int x, int ySp) {
        const int y = kH - 1 - ySp;
        const size_t i = (static_cast<size_t>(y) * kW + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    Vector3 MarkerOnScreen() const {
        Camera* cam = Camera::main();
        return cam->WorldToScreenPoint(Bend::Apply(Scenes::Gallery::markerPosition, cam->transform().position()));
    }

    std::unique_ptr<Display> display;
    std::unique_ptr<RenderSystem> renderer;
};

TEST_F(OffscreenTest, GalleryDrawsSkyGeometryAndTheMarker) {
    const auto px = Frame();
    ASSERT_EQ(px.size(), static_cast<size_t>(kW * kH * 4));
    EXPECT_EQ(display->width(), kW);
    EXPECT_GT(renderer->stats().drawCalls, 10);

    std::set<std::uint32_t> colours;
    for (size_t i = 0; i < px.size(); i += 4) colours.insert(px[i] | px[i + 1] << 8 | px[i + 2] << 16);
    EXPECT_GT(colours.size(), 50u) << "the frame looks blank";

    // The sky: deeper blue at the top than towards the horizon.
    const Color32 top = At(px, kW / 2, kH - 2);
    const Color32 lower = At(px, kW / 2, kH * 72 / 100);
    EXPECT_GT(top.b, 150);
    EXPECT_GT(static_cast<int>(lower.r) - static_cast<int>(top.r), 30);

    // The unlit marker shows its exact colour where the camera puts it.
    ASSERT_NE(Camera::main(), nullptr);
    const Vector3 s = MarkerOnScreen();
    ASSERT_GT(s.z, 0);
    const Color32 m = At(px, static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GE(m.r, 250);
    EXPECT_LE(m.g, 5);
    EXPECT_LE(m.b, 5);
    // ... and not far beside it.
    const Color32 beside = At(px, 2, static_cast<int>(s.y));
    EXPECT_FALSE(beside.r > 240 && beside.g < 10 && beside.b < 10);
}

TEST_F(OffscreenTest, GradingGlobalsReachThePicture) {
    Shader::SetGlobalFloat("_Saturation", 0);
    const auto px = Frame();
    const Vector3 s = MarkerOnScreen();
    const Color32 m = At(px, static_cast<int>(s.x), static_cast<int>(s.y));
    const Color expected = Grading::Apply(Scenes::Gallery::markerColor, 0, 1, 1, 0);
    EXPECT_NEAR(m.r, expected.r * 255, 3);
    EXPECT_NEAR(m.g, expected.g * 255, 3);
    EXPECT_NEAR(m.b, expected.b * 255, 3);

    // Grading darkens the camera image; the panels draw over it untouched.
    Shader::SetGlobalFloat("_Saturation", 1);
    Shader::SetGlobalFloat("_DarkenStrength", 1);
    const auto withPanel = Frame(1);
    size_t lit = 0;
    for (size_t i = 0; i < withPanel.size(); i += 4) lit += (withPanel[i] | withPanel[i + 1] | withPanel[i + 2]) != 0;
    EXPECT_GT(lit, withPanel.size() / 4 / 20) << "the panel should still show over a darkened world";

    for (UI::Canvas* c : UI::Canvas::ActiveRootCanvases()) c->gameObject().SetActive(false);
    const auto dark = Frame(1);
    for (size_t i = 0; i < dark.size(); i += 4) ASSERT_EQ(dark[i] | dark[i + 1] | dark[i + 2], 0) << "pixel " << i / 4;
}

TEST_F(OffscreenTest, CameraRendersIntoARenderTextureAndOverlaysRun) {
    auto rt = std::make_shared<RenderTexture>(32, 32);
    GameObject* go = GameObject::Create("Snapshot");
    go->transform().SetPosition({0, 1.5f, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->targetTexture = rt;
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0, 1, 0, 1};
    int overlays = 0, seenW = 0;
    const int id = Renderer::AddOverlay([&](int w, int) {
        ++overlays;
        seenW = w;
    });
    Frame(1);
    Renderer::RemoveOverlay(id);
    Frame(1);
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(seenW, kW);
    EXPECT_NE(renderer->TextureId(rt), 0u);
    EXPECT_TRUE(rt->IsCreated());
}

}  // namespace
