/*
 * Checks the shader layer mostly on the CPU: world bending, colour grading, shader globals and
 * material values are compared with results worked out by hand. The numeric tests write globals or
 * pass parameters, then read back what the C++ functions return, so they need no window. The last
 * two tests take the shaders' GLSL text instead: one hands each stage to an external validator as
 * ES 3.00, the other compiles in a real desktop GL context. Both skip where the tool or the
 * context is absent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/Display.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/Child.h"

using namespace Platform;

namespace {

// Each test gets its own World and with it empty shader globals, so the checks made before a
// global is set do not depend on test order.
class ShaderTest : public RenderTest::Fixture {};

// The bend origin is the camera minus _CurveOffset, here (0, 0, 0). A point drops by _CurveX times
// dx squared plus _CurveZ times dz squared: (-10, 2, -30) falls 0.002 * 100 + 0.001 * 900 = 1.1,
// while x and z stay put.
TEST_F(ShaderTest, BendLowersByTheCurveFromTheOffsetOrigin) {
    const Vector3 cam(0, 5, -10);
    // No curve: nothing moves.
    EXPECT_EQ(Bend::Apply({3, 1, 40}, cam), Vector3(3, 1, 40));
    Shader::SetGlobalFloat("_CurveX", 0.002f);
    Shader::SetGlobalFloat("_CurveZ", 0.001f);
    Shader::SetGlobalVector("_CurveOffset", Vector4(0, 5, -10, 0));  // camera - anchor, anchor at the origin
    const struct {
        Vector3 p;
        float drop;
    } cases[] = {
        {{0, 0, 0}, 0},                // the anchor itself
        {{0, 7, 0}, 0},                // height does not count
        {{10, 0, 0}, 0.002f * 100},    // sideways
        {{0, 0, 30}, 0.001f * 900},    // ahead
        {{-10, 2, -30}, 0.2f + 0.9f},  // behind and left: squares
    };
    for (const auto& c : cases) {
        const Vector3 b = Bend::Apply(c.p, cam);
        EXPECT_FLOAT_EQ(b.x, c.p.x);
        EXPECT_FLOAT_EQ(b.z, c.p.z);
        EXPECT_NEAR(c.p.y - b.y, c.drop, 1e-5f) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
    // The origin follows the camera: moving both keeps the drop.
    EXPECT_NEAR(Bend::Apply({0, 0, 130}, cam + Vector3(0, 0, 100)).y, -0.9f, 1e-4f);
    // A cylinder bend has no x term.
    Shader::SetGlobalFloat("_CurveX", 0);
    // _CurveZ is still set, but this point has z 0 like the origin, so only the x term could lower
    // it.
    EXPECT_NEAR(Bend::Apply({10, 0, 0}, cam).y, 0, 1e-6f);
}

TEST_F(ShaderTest, GradingDefaultsPassColoursThrough) {
    const Color cs[] = {{1, 0, 0}, {0.2f, 0.4f, 0.6f}, {0, 0, 0}, {1, 1, 1}};
    for (const Color& c : cs) {
        const Color g = Grading::Apply(c, 1, 1, 1, 0);
        EXPECT_NEAR(g.r, c.r, 1e-6f);
        EXPECT_NEAR(g.g, c.g, 1e-6f);
        EXPECT_NEAR(g.b, c.b, 1e-6f);
        // A disabled brightness arrives as 0 and must not black the picture out.
        const Color off = Grading::Apply(c, 1, 1, 0, 0);
        EXPECT_NEAR(off.g, c.g, 1e-6f);
    }
    // Saturation 0 leaves the luminance in every channel; pure red gives just the red weight,
    // 0.2126.
    const Color grey = Grading::Apply({1, 0, 0}, 0, 1, 1, 0);
    EXPECT_NEAR(grey.r, grey.g, 1e-6f);
    EXPECT_NEAR(grey.r, 0.2126f, 1e-5f);
    // Contrast 2 doubles the distance from 0.5: 0.75 becomes 0.5 + 0.25 * 2 = 1, and 0.25 in the
    // next check becomes 0.
    EXPECT_NEAR(Grading::Apply({0.75f, 0.5f, 0.25f}, 1, 2, 1, 0).r, 1.0f, 1e-6f);  // contrast around 0.5
    EXPECT_NEAR(Grading::Apply({0.75f, 0.5f, 0.25f}, 1, 2, 1, 0).b, 0.0f, 1e-6f);
    EXPECT_NEAR(Grading::Apply({0.5f, 0.5f, 0.5f}, 1, 1, 1.5f, 0).r, 0.75f, 1e-6f);
    // Darken takes away its share of the colour: 0.8 * (1 - 0.25) = 0.6.
    EXPECT_NEAR(Grading::Apply({0.8f, 0.8f, 0.8f}, 1, 1, 1, 0.25f).r, 0.6f, 1e-6f);
}

// The renderer skips the grading pass exactly when the grading leaves every colour alone.
TEST_F(ShaderTest, GradingIsIdentityExactlyWhenApplyChangesNothing) {
    struct Case {
        float saturation, contrast, brightness, darken;
        bool identity;
    };
    // Brightness and darken at or below zero count as off, so {1, 1, -2, -1} is still an identity.
    const Case cases[] = {
        {1, 1, 1, 0, true},       {1, 1, 0, 0, true},       {1, 1, -2, -1, true},
        {0.999f, 1, 1, 0, false}, {1, 1.001f, 1, 0, false}, {1, 1, 1.2f, 0, false},
        {1, 1, 1, 0.01f, false},  {0, 1, 1, 0, false},      {1, 1, 1, 1, false},
    };
    // Coloured samples with channels away from 0.5: a grey would hide a saturation change, and 0.5
    // does not move under contrast.
    const Color samples[] = {{1, 0, 0}, {0.2f, 0.4f, 0.6f}, {0.9f, 0.85f, 0.1f}, {0.05f, 0.5f, 0.95f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Grading::IsIdentity(c.saturation, c.contrast, c.brightness, c.darken), c.identity)
            << c.saturation << " " << c.contrast << " " << c.brightness << " " << c.darken;
        bool unchanged = true;
        for (const Color& in : samples) {
            const Color out = Grading::Apply(in, c.saturation, c.contrast, c.brightness, c.darken);
            unchanged = unchanged && std::abs(out.r - in.r) < 1e-6f && std::abs(out.g - in.g) < 1e-6f &&
                        std::abs(out.b - in.b) < 1e-6f;
        }
        EXPECT_EQ(unchanged, c.identity) << c.saturation << " " << c.contrast << " " << c.brightness << " " << c.darken;
    }
}

TEST_F(ShaderTest, GlobalsAndMaterialValues) {
    EXPECT_FALSE(Shader::HasGlobal("_CarSpeed"));
    EXPECT_EQ(Shader::GetGlobalFloat("_CarSpeed", -1), -1);
    Shader::SetGlobalFloat("_CarSpeed", 0.15f);
    // A global set to 0 still exists, so the read below gives 0 and not the fallback -1.
    Shader::SetGlobalFloat("_CarSpeed", 0);
    EXPECT_TRUE(Shader::HasGlobal("_CarSpeed"));
    EXPECT_EQ(Shader::GetGlobalFloat("_CarSpeed", -1), 0);
    Shader::SetGlobalColor("_Tint", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(Shader::GetGlobalVector("_Tint"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));

    Material m("Hidden/PostProcessing");
    EXPECT_EQ(m.GetFloat("_Saturation"), 1);  // the shader's default
    m.SetFloat("_Saturation", 0.3f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Saturation"), 0.3f);
    // The capture has to be in place before the bad material is made, as the constructor logs the
    // unknown name and falls back to Standard.
    LogCapture log;
    Material bad("No/Such/Shader");
    EXPECT_EQ(bad.shader().name, "Standard");
    EXPECT_TRUE(log.Contains("No/Such/Shader"));
    Material c("Unlit", {1, 0, 0, 1});
    EXPECT_EQ(c.GetColor(), Color(1, 0, 0, 1));
}

// Every shader must also be valid GLSL ES 3.00, so a GLES3/WebGL2 build is a recompile.
TEST_F(ShaderTest, EverySourceCompilesAsGlslEs300) {
    if (TestSupport::Run("command -v glslangValidator >/dev/null 2>&1").code != 0)
        GTEST_SKIP() << "glslangValidator (Debian glslang-tools) is not installed";
    const PrefsTesting::TempDir dir;
    for (const Shader* s : Shader::All()) {
        for (int stage = 0; stage < 2; ++stage) {
            // The validator picks the stage from the file extension.
            const auto path = dir.path() / (stage ? "shader.frag" : "shader.vert");
            {
                // The inner scope closes the stream, so the whole source is on disk before the
                // validator reads it.
                std::ofstream f(path);
                f << (stage ? s->FragmentSource(Shader::Language::Es300) : s->VertexSource(Shader::Language::Es300));
            }
            const auto r = TestSupport::Run("glslangValidator " + path.string() + " 2>&1", std::chrono::seconds(20));
            EXPECT_FALSE(r.timedOut) << s->name << ": the validator was still running at its deadline";
            EXPECT_EQ(r.code, 0) << s->name << (stage ? " fragment" : " vertex") << ":\n" << r.out;
        }
    }
}

TEST_F(ShaderTest, EverySourceCompilesAsDesktopGl330) {
    Display::Settings ds;
    ds.mode = Display::Mode::Offscreen;
    ds.width = 16;
    ds.height = 16;
    std::string why;
    auto display = Display::Open(ds, &why);
    if (!display) GTEST_SKIP() << "no GL 3.3 context can be made here: " << why;
    // Declared after the display, so it is destroyed first, while the display it points to still
    // exists.
    RenderSystem renderer(world, display.get());
    std::string log;
    EXPECT_TRUE(renderer.CompileAllShaders(&log)) << log;
}

}  // namespace
