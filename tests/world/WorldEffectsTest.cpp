/*
 * Checks small visual components by stepping a world at 30 frames a second and reading what they
 * leave behind: global shader values, the camera's culling matrix, or an object's scale, rotation
 * and existence. Components that read their fields on being enabled are set up on an inactive
 * object, which is then switched on. The checks on disabling matter as much as the others, since
 * shader globals and scale would otherwise keep their last values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "world/AutoDestruct.h"
#include "world/Curvature.h"
#include "world/PostProcessing.h"
#include "world/Rotate.h"
#include "world/Vibrate.h"

using namespace Racer;
using namespace Platform;

namespace {

class WorldEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // A fixed seed makes any random draws repeat from run to run.
        Random::InitState(11);
    }
    World world;
};

TEST_F(WorldEffectsTest, CurvatureFeedsTheBendByTypeAndClearsItWhenDisabled) {
    GameObject* camGo = world.CreateObject("Main Camera");
    camGo->transform().SetPosition({0, 5, -8});
    camGo->AddComponent<Camera>();
    GameObject* anchor = world.CreateObject("Anchor");
    anchor->transform().SetPosition({0, 1, 2});
    struct Case {
        Curvature::CurveType type;
        float x, z;
    };
    // A cylinder bends along z only, so its x value is 0; the other two types use the amount for
    // both.
    for (const Case& c :
         {Case{Curvature::CurveType::Cylinder, 0, 0.002f}, Case{Curvature::CurveType::Sphere, 0.002f, 0.002f},
          Case{Curvature::CurveType::Paraboloid, 0.002f, 0.002f}}) {
        GameObject* go = world.CreateObject("Bend");
        go->SetActive(false);
        auto* bend = go->AddComponent<Curvature>();
        bend->anchor = &anchor->transform();
        bend->amount = 0.002f;
        bend->type = c.type;
        // Enabling writes the shader values at once, so they are checked before any step.
        go->SetActive(true);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CurveX"), c.x);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CurveZ"), c.z);
        const Vector4 off = Shader::GetGlobalVector("_CurveOffset");
        // The offset is the camera's position minus the anchor's: 5 - 1 = 4 in y and -8 - 2 = -10
        // in z.
        EXPECT_FLOAT_EQ(off.y, 4);
        EXPECT_FLOAT_EQ(off.z, -10);
        EXPECT_EQ(off.w, 0);
        world.Step(1.0f / 30);
        // Checked only after a step, during which the component has set the matrix.
        EXPECT_TRUE(Camera::main()->hasCustomCullingMatrix());
        bend->SetEnabled(false);
        EXPECT_EQ(Shader::GetGlobalFloat("_CurveX"), 0);
        EXPECT_EQ(Shader::GetGlobalFloat("_CurveZ"), 0);
        EXPECT_FALSE(Camera::main()->hasCustomCullingMatrix());
        // Removed at once, so that the next case is the only bend in the world.
        world.DestroyImmediate(go);
    }
}

TEST_F(WorldEffectsTest, GradingValuesFollowTheSwitches) {
    PostProcessing::PostProcessingSettings s;
    s.saturation = 1.3f;
    s.contrast = 1.1f;
    s.brightness = 1.2f;
    s.darkenStrength = 0.4f;
    float v[4];
    PostProcessing::Values(s, v);
    EXPECT_FLOAT_EQ(v[0], 1.3f);
    EXPECT_FLOAT_EQ(v[2], 1.2f);
    // Contrast stays on and must keep its 1.1, which shows that the switches work separately. The
    // neutral value differs by slot: 1 for saturation, 0 for brightness and darkening.
    s.enableBrightness = false;
    s.enableSaturation = false;
    s.enableDarken = false;
    PostProcessing::Values(s, v);
    EXPECT_EQ(v[0], 1);
    EXPECT_FLOAT_EQ(v[1], 1.1f);
    EXPECT_EQ(v[2], 0);  // off whatever brightness holds
    EXPECT_EQ(v[3], 0);
}

TEST_F(WorldEffectsTest, VibrateWobblesXAndYAQuarterPeriodApart) {
    GameObject* go = world.CreateObject("Throb");
    auto* vib = go->AddComponent<Vibrate>();
    // The range is in percent: 10 means the scale swings by 0.1 around 1, and a z range of 0
    // leaves z at exactly 1.
    vib->range = {10, 10, 0};
    float maxX = 0, maxY = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step(1.0f / 30);
        const Vector3 s = go->transform().localScale;
        // Uses the component's own phase, so the check holds wherever the wobble starts. One turn
        // takes a second.
        const float w = vib->phase + Time::time() * 6.2831f;
        EXPECT_NEAR(s.x, 1 + std::sin(w) * 0.1f, 1e-4f);
        EXPECT_NEAR(s.y, 1 + std::cos(w) * 0.1f, 1e-4f);
        EXPECT_EQ(s.z, 1);
        maxX = std::max(maxX, std::fabs(s.x - 1));
        maxY = std::max(maxY, std::fabs(s.y - 1));
    }
    // Sixty steps cover two full turns in 12 degree strides, so some sample falls within 6 degrees
    // of the peak and reaches at least 0.0994.
    EXPECT_NEAR(maxX, 0.1f, 0.01f);
    EXPECT_NEAR(maxY, 0.1f, 0.01f);
    vib->SetEnabled(false);
    EXPECT_EQ(go->transform().localScale, Vector3(1, 1, 1));
}

TEST_F(WorldEffectsTest, RotateSpinsSteadilyWithoutARange) {
    GameObject* go = world.CreateObject("Spin");
    auto* r = go->AddComponent<Rotate>();
    // A range of zero selects steady turning instead of a swing. At speed 1 each frame adds 1.2
    // degrees, or 36 a second.
    r->range = 0;
    r->axis = {0, 1, 0};
    r->speed = 1;
    world.Step(1.0f / 30);
    EXPECT_NEAR(go->transform().localEulerAngles().y, 1.2f, 1e-3f);
    world.Step(1.0f / 30);
    EXPECT_NEAR(go->transform().localEulerAngles().y, 2.4f, 1e-3f);
}

TEST_F(WorldEffectsTest, AutoDestructRemovesItsObjectAfterTheDelay) {
    GameObject* go = world.CreateObject("Puff");
    go->SetActive(false);
    go->AddComponent<AutoDestruct>()->delay = 0.5f;
    go->SetActive(true);
    Ref<GameObject> ref(go);
    // Ten frames are 0.33 seconds, short of the 0.5 delay; eight more make 0.6 and pass it.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 30);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 8; ++i) world.Step(1.0f / 30);
    EXPECT_FALSE(ref);
}

}  // namespace
