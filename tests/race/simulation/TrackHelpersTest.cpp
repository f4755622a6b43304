#include <cmath>

#include "TrackFixture.h"
#include "race/simulation/PointsGenerator.h"
#include "race/simulation/PositionRandomizer.h"
#include "race/simulation/RaceFocus.h"

using namespace Racer;

using namespace Platform;

namespace {

TEST(PointsGeneratorTest, PointsLieEvenlyOnACircleAroundTheDirection) {
    struct Case {
        Vector3 position, velocity;
        float separation;
        int count;
    };
    const Case cases[] = {{{0, 0, 0}, {0, 0, 1}, 1, 8}, {{3, 1, -2}, {0, 0, 5}, 2.5f, 3}, {{0, 0, 0}, {0, 1, 1}, 1, 1}};
    for (const auto& c : cases) {
        const auto pts = PointsGenerator::GeneratePositions(c.position, c.velocity, c.separation, c.count);
        ASSERT_EQ(pts.size(), static_cast<size_t>(c.count));
        // The cross product with x needs a velocity that is not parallel to x, or there would be
        // no axis to normalize. For a velocity along z the axis is y and the circle lies level.
        const Vector3 axis = glm::normalize(glm::cross(c.velocity, Vector3(1, 0, 0)));
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vector3 off = pts[i] - c.position;
            EXPECT_NEAR(glm::length(off), c.separation, 1e-4f);
            EXPECT_NEAR(glm::dot(off, axis), 0, 1e-4f);  // in the plane about the axis
            if (i > 0) {
                // An angle between two vectors is at most 180 degrees, so a larger step is folded
                // back. Eight points give 45 and three give 120; a single point has no neighbour
                // and skips this check.
                const float step = std::min(360.0f / c.count, 360 - 360.0f / c.count);
                EXPECT_NEAR(Math3D::Angle(off, pts[i - 1] - c.position), step, 0.05f);
            }
        }
        // Half a step round from the direction of travel.
        EXPECT_NEAR(Math3D::Angle(pts[0] - c.position, c.velocity), 180.0f / c.count, 0.05f);
    }
    // A count of 0 gives an empty result, not an error.
    EXPECT_TRUE(PointsGenerator::GeneratePositions({0, 0, 0}, {0, 0, 1}, 1, 0).empty());
}

// Hands out whatever position and sample a test sets; until then the sample belongs to no curve.
struct FakeCar : TrackFollower {
    Vector3 position{0, 0, 0};
    CurveSample sample;
    Vector3 TrackPosition() const override { return position; }
    const CurveSample& TrackSample() const override { return sample; }
};

class RaceFocusTest : public TrackFixture {
protected:
    FakeCar car;
};

TEST_F(RaceFocusTest, RunsAheadAtTheCarsOffsetAndLessWhenFar) {
    Generate(10, 0, 0, 1);  // straight: distance = z + 10
    auto* focus = world.CreateObject("Focus")->AddComponent<RaceFocus>();
    focus->track = spline;
    focus->car = &car;
    struct Case {
        float d;
        Vector3 offset;
        // The sampled distances expected below equal the squared centre offset less 9, held at 0:
        // 2 gives 0, 5 gives 25 - 9 = 16 and 30 gives 900 - 9 = 891.
        float expectedZ, expectedCenterOffset, expectedSampled;
    };
    // a = min(|v|^2 / 25, 12); ahead = 16 - 1.05 a.
    const Case cases[] = {
        {100, {0, 0, 0}, 90 + 16, 0, 0},
        {100, {2, 0, 0}, 90 + 16 - 1.05f * 4 / 25, 2, 0},
        {100, {-5, 1, 0}, 90 + 16 - 1.05f * 26 / 25, 5, 16},
        {100, {30, 0, 0}, 90 + 16 - 1.05f * 12, 30, 891},
    };
    for (const auto& c : cases) {
        // Distance 100 is z 90 on this track. An offset of 30 gives 900 / 25 = 36, capped at 12,
        // so the focus is still 3.4 ahead.
        car.sample = spline->GetSampleAtDistance(c.d);
        car.position = car.sample.location + c.offset;
        focus->FixedUpdate();
        const Vector3 p = focus->transform().position();
        EXPECT_NEAR(p.z, c.expectedZ, 1e-3f);
        EXPECT_NEAR(p.x, c.offset.x, 1e-4f);
        // The height stays at 0.67 even in the case where the car is 1 above the road.
        EXPECT_NEAR(p.y, 0.67f, 1e-4f);
        EXPECT_NEAR(focus->centerOffset, c.expectedCenterOffset, 1e-4f);
        EXPECT_NEAR(focus->sampledDistance, c.expectedSampled, 1e-2f);
        EXPECT_NEAR(glm::distance(focus->forward(), Vector3(0, 0, 1)), 0, 1e-4f);
    }
}

TEST_F(RaceFocusTest, WaitsForASampleOnAnInitialisedCurveAndStaysOnTheTrack) {
    Generate(2, 0, 0, 1);
    auto* focus = world.CreateObject("Focus")->AddComponent<RaceFocus>();
    focus->track = spline;
    focus->car = &car;
    focus->transform().SetPosition({1, 2, 3});
    focus->FixedUpdate();  // no curve yet
    EXPECT_EQ(focus->transform().position(), Vector3(1, 2, 3));
    // One unit before the end, 16 ahead would be past the track; the focus has to stop at the last
    // point, whose z is the length less 10.
    car.sample = spline->GetSampleAtDistance(spline->Length() - 1);
    car.position = car.sample.location;
    EXPECT_NO_THROW(focus->FixedUpdate());
    EXPECT_NEAR(focus->transform().position().z, spline->Length() - 10, 1e-2f);
    // Once the track changes, the old curve no longer counts.
    Generate(3, 0, 0, 1);
    // The length itself is not used; the changed spline is queried once before the focus meets the
    // sample of the old curve.
    spline->Length();
    focus->transform().SetPosition({1, 2, 3});
    focus->FixedUpdate();
    EXPECT_EQ(focus->transform().position(), Vector3(1, 2, 3));
}

class PositionRandomizerTest : public TrackFixture {};

TEST_F(PositionRandomizerTest, MovesBesideTheTrackOrRemovesItself) {
    Generate(10, 0.5f, 0.3f, 2);
    int kept = 0;
    const int n = 200;
    for (int i = 0; i < n; ++i) {
        auto* go = world.CreateObject("Thing");
        go->transform().SetPosition({0, 0, 300});
        auto* r = go->AddComponent<PositionRandomizer>();
        r->track = spline;
        r->probability = 0.3f;
        r->range = {6, 2, 20};
    }
    // The fields are set after AddComponent, so the randomizer has to read them during this step.
    // Those that remove themselves are no longer found below.
    world.Step(0.02f);
    for (auto* r : world.FindObjectsOfType<PositionRandomizer>()) {
        ++kept;
        const Vector3 p = r->transform().position();
        const CurveSample s = spline->GetProjectionSample(p);
        EXPECT_LE(glm::distance(s.location, p), 6 + 1e-2f);
        // Before the move the object is at z 300, about 310 along the track; the margin covers the
        // range of 20 lengthwise and some bend.
        EXPECT_NEAR(s.distance, 310, 25);
    }
    // About 60 of the 200 should stay; anything from roughly 40 to 80 passes, and the fixed seed
    // makes the outcome repeatable.
    EXPECT_NEAR(static_cast<float>(kept) / n, 0.3f, 0.1f);
}

}  // namespace
