// Render settings, quality settings and shader globals belong to a world: a new world starts
// from the defaults and never sees what another world set.
#include <gtest/gtest.h>

#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/runtime/World.h"

using namespace Platform;

namespace {

void Dirty() {
    RenderSettings::fog = true;
    RenderSettings::fogEndDistance = 12.0f;
    RenderSettings::ambientLight = Color{1, 0, 0, 1};
    RenderSettings::skybox = std::make_shared<Material>("Sky");
    QualitySettings::shadowDistance = 5.0f;
    QualitySettings::renderScale = 0.5f;
    Shader::SetGlobalFloat("_Saturation", 0.25f);
}

void ExpectDefaults() {
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 300.0f);
    EXPECT_EQ(static_cast<const Color&>(RenderSettings::ambientLight), (Color{0.45f, 0.45f, 0.5f, 1}));
    EXPECT_EQ(RenderSettings::skybox, nullptr);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance, 40.0f);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale, 0.0f);
    EXPECT_FALSE(Shader::HasGlobal("_Saturation"));
}

TEST(RenderSettingsTest, EachWorldHasItsOwn) {
    {
        World first;
        Dirty();
        EXPECT_TRUE(RenderSettings::fog);
        EXPECT_NE(RenderSettings::skybox, nullptr);
        {
            World inner;  // alive at the same time, current while it lives
            ExpectDefaults();
            RenderSettings::fogEndDistance = 77.0f;
        }
        // The first world's values are untouched by the inner one.
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 12.0f);
        EXPECT_FLOAT_EQ(QualitySettings::renderScale, 0.5f);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Saturation"), 0.25f);
    }
    World second;  // one after the other
    ExpectDefaults();
}

}  // namespace
