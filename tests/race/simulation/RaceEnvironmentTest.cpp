/*
 * Checks what RaceEnvironment::Setup makes of a place and a top speed: the order of its steps,
 * materials, spacing, gravity, traffic, and the random draws behind the track's length and layout.
 * The fixture puts the ground strip and the three placers on one spline, and a test then calls
 * Setup and reads the results back from them. Random numbers, gravity and render settings are
 * reached through static calls, so the tests seed again before replaying draws and put gravity
 * back once they are done.
 */
#include "TrackFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "race/simulation/RaceEnvironment.h"

using namespace Racer;

using namespace Platform;

namespace {

// Wires an environment by hand to the inherited world, spline and generator. Tests change the
// place or the seed before they call Setup.
class RaceEnvironmentTest : public TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        auto* groundGo = world.CreateObject("Ground");
        groundGo->layer = 8;
        ground = groundGo->AddComponent<GroundStrip>();
        ground->spline = spline;
        auto placer = [&](const char* name) {
            auto* p = world.CreateObject(name)->AddComponent<Placer>();
            p->spline = spline;
            return p;
        };
        props = placer("Props");
        ramps = placer("Ramps");
        cars = placer("Cars");
        cars->templates = {[] { return GameObject::Create("Car"); }};
        env = world.CreateObject("Env")->AddComponent<RaceEnvironment>();
        place = std::make_shared<Environment>();
        place->name = "Test";
        place->groundSurface = std::make_shared<Surface>();
        place->objects = {[] { return GameObject::Create("Prop"); }};
        place->density = 1;
        place->traffic = 0.5f;
        place->gravityFactor = 0.5f;
        place->MakeMaterials();
        env->environment = place;
        env->track = generator;
        env->grounds = {ground};
        env->props = props;
        env->ramps = ramps;
        env->cars = cars;
        // Setup seeds its random sequence from this value, so a test can seed with the same number
        // and replay the draws.
        env->seedOverride = 11;
    }
    GroundStrip* ground = nullptr;
    Placer *props = nullptr, *ramps = nullptr, *cars = nullptr;
    RaceEnvironment* env = nullptr;
    EnvironmentPtr place;
};

TEST_F(RaceEnvironmentTest, SetsUpInOrderWithItsLogLines) {
    LogCapture log;
    env->Setup(42.5f);
    std::vector<std::string> lumen;
    // Other log lines are dropped, but the comparison below covers the whole filtered list, so a
    // missing, extra or reordered step fails it.
    for (auto& l : log.lines())
        if (l.text.rfind("[LUMEN] ", 0) == 0) lumen.push_back(l.text);
    const std::vector<std::string> expected = {"[LUMEN] Setting up the environment:42.5", "[LUMEN] Generating track...",
                                               "[LUMEN] Visualising the ground...", "[LUMEN] Placing props...",
                                               "[LUMEN] Placing ramps..."};
    EXPECT_EQ(lumen, expected);
    EXPECT_EQ(ground->material, place->groundMaterial);
    EXPECT_EQ(ground->surface, place->groundSurface);
    EXPECT_FLOAT_EQ(props->spacing, 2);  // 4 / (1 + 1)
    EXPECT_FLOAT_EQ(cars->spacing, 70);  // 80 - 20 * 0.5
    EXPECT_EQ(props->rotationRange, 5);
    EXPECT_FALSE(cars->transform().children().empty());
    EXPECT_FLOAT_EQ(Physics::gravity().y, -10);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 100);
    EXPECT_EQ(RenderSettings::skybox, place->skyboxMaterial);
    // Setup left gravity at -10 through a static call, so it is put back for tests that run later
    // in the same process.
    Physics::SetGravity({0, -9.81f, 0});
}

TEST_F(RaceEnvironmentTest, TrackLengthGrowsWithTheSquareOfTopSpeed) {
    struct Case {
        float maxSpeed, draw;
        int length;
    };
    // round(U[45, 55] * s^2 / 4000), halves to even.
    const Case cases[] = {{0, 0.7f, 0}, {40, 0.5f, 20}, {40, 0, 18}, {40, 1, 22}, {20, 0.5f, 5}, {10, 0.5f, 1}};
    // At top speed 40 the draw spans 45 * 1600 / 4000 = 18 to 55 * 1600 / 4000 = 22 segments; at
    // 10 the middle draw gives 1.25, which rounds to 1.
    for (const auto& c : cases) EXPECT_EQ(RaceEnvironment::TrackLength(50, c.maxSpeed, c.draw), c.length) << c.maxSpeed;
}

TEST_F(RaceEnvironmentTest, TheSegmentCountIsTheFirstDrawAfterSeedingAndTheTrackTheNext) {
    struct Case {
        int seed;
        float maxSpeed;
    };
    const Case cases[] = {{11, 40}, {12, 40}, {13, 55.5f}};
    place->curviness = 0.4f;
    place->steepness = 0.3f;
    for (const auto& c : cases) {
        env->seedOverride = c.seed;
        env->Setup(c.maxSpeed);
        // Seeding again rewinds the sequence to where Setup began, so the first value here is the
        // one it spent on the length.
        Random::InitState(c.seed);
        const int length = RaceEnvironment::TrackLength(50, c.maxSpeed, Random::value());
        EXPECT_EQ(generator->length, length) << c.seed;
        // The layout continues the same sequence.
        const auto nodes = spline->nodes();
        Generate(length, place->curviness, place->steepness, 0);
        Random::InitState(c.seed);
        // Throws away the length draw, so that the generator starts on the second value as it did
        // inside Setup.
        Random::value();
        generator->Generate();
        ASSERT_EQ(spline->nodes().size(), nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            EXPECT_EQ(spline->nodes()[i]->position(), nodes[i]->position()) << c.seed << " node " << i;
    }
    Physics::SetGravity({0, -9.81f, 0});
}

TEST_F(RaceEnvironmentTest, TopSpeedZeroGivesNoSegmentsAndNoTraffic) {
    env->Setup(0);
    EXPECT_EQ(generator->length, 0);
    EXPECT_EQ(spline->nodes().size(), 2u);
    // The place's traffic is still 0.5, so it is the top speed that leaves the road empty.
    EXPECT_TRUE(cars->transform().children().empty());
    Physics::SetGravity({0, -9.81f, 0});
}

TEST_F(RaceEnvironmentTest, ABoxComesToRestOnTheGeneratedRoad) {
    place->gravityFactor = 1;
    env->Setup(40);
    world.Step(0.02f);  // the strip builds its segments when it starts
    ASSERT_EQ(ground->segments().size(), spline->curves().size());
    for (auto& seg : ground->segments()) {
        const auto* provider = seg->GetComponent<SurfaceProvider>();
        ASSERT_NE(provider, nullptr);
        EXPECT_NE(provider->curve, nullptr);
        EXPECT_EQ(provider->surface, place->groundSurface);
        EXPECT_EQ(seg->layer, 8);  // the strip's layer
    }
    const CurveSample s = spline->GetSampleAtDistance(300);
    auto* box = world.CreateObject("Box");
    box->transform().SetPosition(s.location + s.up * 2.0f);
    box->AddComponent<BoxCollider>();
    auto* body = box->AddComponent<Rigidbody>();
    // 200 steps of 0.02 give the box 4 simulated seconds to fall and settle.
    for (int i = 0; i < 200; ++i) world.Step(0.02f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    const CurveSample under = spline->GetProjectionSample(box->transform().position());
    // Height is measured along the road's own up vector at the nearest point, so a slope does not
    // distort the 0.5 from road to box centre.
    EXPECT_NEAR(glm::dot(box->transform().position() - under.location, under.up), 0.5f, 0.05f);
    Physics::SetGravity({0, -9.81f, 0});
}

}  // namespace
