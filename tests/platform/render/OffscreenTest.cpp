#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "scenes/Gallery/GalleryScene.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Racer;

using namespace Platform;

namespace {

class OffscreenTest : public RenderTest::Offscreen<90, 160> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (!display) return;
        world.AddScene("Gallery", Scenes::BuildGallery);
        world.LoadSceneNow(0);
    }
    void TearDown() override { Offscreen::TearDown(); }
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

// The sky shades each pixel from its view ray: compare with the ray the camera gives for the
// pixel centre, where nothing stands in front of the sky.
TEST_F(OffscreenTest, SkyFollowsTheViewRayOfEachPixel) {
    const auto px = Frame();
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(RenderSettings::skybox, nullptr);
    const Material& sky = *RenderSettings::skybox;
    const Color top = sky.GetColor("_TopColor"), horizon = sky.GetColor("_HorizonColor"),
                bottom = sky.GetColor("_BottomColor");
    const float e = std::max(sky.GetFloat("_Exponent"), 0.01f);
    const int points[][2] = {
        {kW / 2, kH - 2}, {1, kH - 1}, {kW - 2, kH * 8 / 10}, {1, kH * 6 / 10}, {kW - 2, kH * 6 / 10}};
    for (const auto& p : points) {
        const Ray ray = cam->ScreenPointToRay({p[0] + 0.5f, p[1] + 0.5f, 0});
        const float y = ray.direction.y;
        const Color far = y >= 0 ? top : bottom;
        const float t = std::pow(std::abs(y), e);
        const Color expected(horizon.r + (far.r - horizon.r) * t, horizon.g + (far.g - horizon.g) * t,
                             horizon.b + (far.b - horizon.b) * t, 1);
        const Color32 got = At(px, p[0], p[1]);
        EXPECT_NEAR(got.r, expected.r * 255, 3) << p[0] << "," << p[1];
        EXPECT_NEAR(got.g, expected.g * 255, 3) << p[0] << "," << p[1];
        EXPECT_NEAR(got.b, expected.b * 255, 3) << p[0] << "," << p[1];
    }
}

// A grading that changes nothing costs no pass: the screen cameras draw straight into the
// window, and the picture (alpha included) is the one the graded path makes.
TEST_F(OffscreenTest, IdentityGradingSkipsThePassWithTheSamePicture) {
    Frame();
    renderer->Render();  // the same world state, drawn again
    const auto direct = display->ReadPixels();
    const int directCalls = renderer->stats().drawCalls;
    // The smallest contrast above 1 takes the graded path and changes no 8-bit value.
    Shader::SetGlobalFloat("_Contrast", std::nextafter(1.0f, 2.0f));
    renderer->Render();
    const auto graded = display->ReadPixels();
    EXPECT_EQ(renderer->stats().drawCalls, directCalls + 1) << "the graded path should add the grading pass";
    ASSERT_EQ(direct.size(), graded.size());
    int worst = 0;
    size_t at = 0;
    for (size_t i = 0; i < direct.size(); ++i) {
        const int d = std::abs(static_cast<int>(direct[i]) - static_cast<int>(graded[i]));
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    // Alpha too, where the window has it: blended geometry must leave the window opaque.
    EXPECT_LE(worst, 1) << "channel " << at % 4 << " of pixel " << at / 4;
}

// A camera's own grading material decides the path: brightness 0 means off.
TEST_F(OffscreenTest, CameraGradingMaterialDecidesWhetherThePassRuns) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto grading = std::make_shared<Material>("Hidden/PostProcessing");
    cam->postProcessMaterial = grading;
    grading->SetFloat("_Brightness", 0);
    const auto plain = Frame();
    const int plainCalls = renderer->stats().drawCalls;
    grading->SetFloat("_Brightness", 0.5f);
    renderer->Render();
    const auto dimmed = display->ReadPixels();
    EXPECT_EQ(renderer->stats().drawCalls, plainCalls + 1);
    const Vector3 s = MarkerOnScreen();
    const Color32 a = At(plain, static_cast<int>(s.x), static_cast<int>(s.y));
    const Color32 b = At(dimmed, static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GE(a.r, 250);
    EXPECT_NEAR(b.r, 128, 3);
}

// Nothing of an earlier frame may show through: a magenta frame first, then the camera's
// own clear flags; where the camera draws nothing the picture starts black.
TEST_F(OffscreenTest, EveryFrameStartsFromAFreshPicture) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    for (UI::Canvas* c : UI::Canvas::ActiveRootCanvases()) c->gameObject().SetActive(false);
    struct Case {
        Camera::ClearFlags flags;
        bool skyAtTop;  // else black at the top
    };
    const Case cases[] = {
        {Camera::ClearFlags::Skybox, true}, {Camera::ClearFlags::Depth, false}, {Camera::ClearFlags::Nothing, false}};
    for (const Case& c : cases) {
        cam->clearFlags = Camera::ClearFlags::SolidColor;
        cam->backgroundColor = {1, 0, 1, 1};
        Frame(1);
        cam->clearFlags = c.flags;
        renderer->Render();
        const auto px = display->ReadPixels();
        for (size_t i = 0; i < px.size(); i += 4)
            ASSERT_FALSE(px[i] > 240 && px[i + 1] < 15 && px[i + 2] > 240)
                << "magenta left at pixel " << i / 4 << " with clear flags " << static_cast<int>(c.flags);
        const Color32 top = At(px, kW / 2, kH - 2);
        if (c.skyAtTop)
            EXPECT_GT(top.b, 150);
        else
            EXPECT_EQ(top.r | top.g | top.b, 0) << static_cast<int>(c.flags);
    }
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
