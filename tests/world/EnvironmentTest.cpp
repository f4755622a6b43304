/*
 * Checks that environments and surfaces load from JSON, survive bad input and apply their settings
 * to the renderer and physics. Text goes through FromJson, which needs no file, while Load goes by
 * name and falls back to defaults when nothing is found. Three grades of failure are told apart:
 * malformed text gives null, a bad value costs only its own field, and a missing file still gives
 * a usable object. LogCapture is created before each load whose log lines are checked. Setup
 * writes to global render and physics state, which is why gravity is put back after every test.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/physics/Physics.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "scenes/Track/TrackScene.h"
#include "world/Environment.h"

using namespace Racer;

using namespace Platform;

namespace {

class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // Has to come before any environment is loaded, so that the scenery templates are already
        // in the world.
        Scenes::RegisterTrackTemplates(world);
    }
    void TearDown() override {
        // Gravity is global and outlives the world, so without this a test that calls Setup would
        // leave its value to the tests after it.
        Physics::SetGravity({0, -9.81f, 0});
    }
    World world;
};

TEST_F(EnvironmentTest, ThePlacesLoadAndDiffer) {
    // Sets drop duplicates, so a size of 3 at the end proves that three different values were
    // seen; two places sharing a value would leave 2.
    std::set<float> gravity, curviness, steepness, traffic;
    std::set<std::string> surfaces;
    for (const char* name : Scenes::kPlaces) {
        LogCapture log;
        const auto e = Environment::Load(name);
        EXPECT_EQ(e->name, name);
        EXPECT_FALSE(e->objects.empty()) << name;
        // A name that yielded no object would leave the two lists with different lengths.
        EXPECT_EQ(e->objects.size(), e->objectNames.size());
        EXPECT_TRUE(e->groundMaterial && e->skyboxMaterial && e->groundSurface && e->groundSurface->fxMaterial);
        // Only lines at Error level fail the test; lesser ones are let through.
        for (auto& l : log.lines()) EXPECT_NE(l.level, Log::Level::Error) << l.text;
        gravity.insert(e->gravityFactor);
        curviness.insert(e->curviness);
        steepness.insert(e->steepness);
        traffic.insert(e->traffic);
        surfaces.insert(e->groundSurface->name);
    }
    for (auto* s : {&gravity, &curviness, &steepness, &traffic}) EXPECT_EQ(s->size(), 3u);
    EXPECT_EQ(surfaces.size(), 3u);
}

TEST_F(EnvironmentTest, BadAssetsFallBackWithALogLine) {
    struct Case {
        const char* text;  // null: no file
        const char* logged;
    };
    // The null row goes through Load and gets a default environment under the requested name. The
    // others go through FromJson and get null, even the last, which is valid JSON with a word
    // where a number belongs.
    const Case cases[] = {{nullptr, "not found"},
                          {"{ not json", "malformed"},
                          {"[1, 2]", "malformed"},
                          {R"({"density": "lots"})", "malformed"}};
    for (const auto& c : cases) {
        LogCapture log;
        const auto e = c.text ? Environment::FromJson("Bad", c.text) : Environment::Load("NoSuchPlace");
        if (c.text) {
            EXPECT_EQ(e, nullptr);
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->name, "NoSuchPlace");
            EXPECT_FLOAT_EQ(e->gravityFactor, 1);
            EXPECT_NE(e->groundSurface, nullptr);
        }
        EXPECT_TRUE(log.Contains(c.logged)) << (c.text ? c.text : "missing");
    }
    LogCapture log;
    // One unknown object and a colour with two components: both are logged, the unknown name is
    // dropped and the rest of the environment is kept.
    const auto e = Environment::FromJson("Odd", R"({"objects": ["Pine", "Unicorn"], "fogColor": [1, 2]})");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->objectNames, std::vector<std::string>{"Pine"});
    EXPECT_TRUE(log.Contains("Unicorn"));
    EXPECT_TRUE(log.Contains("fogColor"));
    EXPECT_EQ(Surface::Load("nothing-here")->tractionFactor, 1);
}

TEST_F(EnvironmentTest, ValuesOutOfRangeAreLoggedWithFileAndFieldAndTakeTheDefault) {
    struct Case {
        const char* text;
        const char* logged;
        // A pointer to member lets each row name the field it checks.
        float Environment::*field;
        float expected;
    };
    // JSON has no literal for NaN or infinity, so they are written as strings, which are read as
    // numbers here, unlike "lots" above. NaN compares false with everything, so a range check that
    // only asks whether a value is too small or too large would let it through.
    const Case cases[] = {
        {R"({"steepness": "NaN", "curviness": 0.5})", "steepness nan is outside 0..2", &Environment::steepness, 0},
        {R"({"density": 1000})", "density 1000 is outside 0..2", &Environment::density, 0},
        {R"({"curviness": 1e30})", "curviness 1e+30 is outside 0..2", &Environment::curviness, 0},
        {R"({"gravityFactor": "-Infinity"})", "gravityFactor -inf", &Environment::gravityFactor, 1},
        {R"({"traffic": -0.5})", "traffic -0.5 is outside 0..1", &Environment::traffic, 0},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto e = Environment::FromJson("Wild", c.text);
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_FLOAT_EQ((*e).*(c.field), c.expected) << c.text;
        // The path in the message is built from the name given to FromJson; no such file is read.
        EXPECT_TRUE(log.Contains("Asset environments/Wild.json: " + std::string(c.logged))) << c.text;
    }
    // The rest of the asset is kept; so are valid colours, while a bad one takes the default.
    LogCapture log;
    const auto e = Environment::FromJson("Wild", R"({"steepness": "NaN", "curviness": 0.5,
        "fogColor": [0.1, 0.2, 0.3], "skyTopColor": [2, 0, 0]})");
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->curviness, 0.5f);
    EXPECT_FLOAT_EQ(e->fogColor.g, 0.2f);
    // Compared with a freshly made Environment, so the test follows the default if it is changed.
    EXPECT_FLOAT_EQ(e->skyTopColor.r, Environment().skyTopColor.r);
    EXPECT_TRUE(log.Contains("skyTopColor has a component 2 outside 0..1"));
    const auto s = Surface::FromJson("glue", R"({"tractionFactor": 1e9})");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->tractionFactor, 1);
}

TEST_F(EnvironmentTest, SetupAppliesSkyFogAndGravityPerMode) {
    auto e = Environment::FromJson(
        "P",
        R"({"raceSceneFog": {"low": 10, "high": 20}, "mergeSceneFog": {"low": 30, "high": 40}, "gravityFactor": 1.5})");
    ASSERT_NE(e, nullptr);
    struct Case {
        Environment::Mode mode;
        float start, end;
    };
    // The last row is a mode outside the enum. It runs after Merge has set 30 and 40, so reading 0
    // shows that Setup writes the zeros and does not just leave the fog alone.
    const Case cases[] = {{Environment::Mode::Race, 10, 20},
                          {Environment::Mode::Merge, 30, 40},
                          {static_cast<Environment::Mode>(7), 0, 0}};
    for (const auto& c : cases) {
        e->Setup(c.mode);
        EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, c.start);
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, c.end);
        EXPECT_EQ(RenderSettings::skybox, e->skyboxMaterial);
        // Gravity does not depend on the mode. A factor of 1.5 giving -30 means the base pull is
        // 20, not the 9.81 restored in TearDown.
        EXPECT_FLOAT_EQ(Physics::gravity().y, -30);
    }
}

}  // namespace
