/*
 * Checks the nodes that a track generator puts on its spline, against fixed coordinates for a
 * track without segments and against a replay of the random draws for a bendy one. Each test calls
 * the fixture's Generate and then reads the nodes, which are the start, one per segment and the
 * end, so n segments give n + 2 nodes. Flat and straight settings, spacing along z and repeated
 * generation have tests of their own.
 */
#include <cmath>

#include "TrackFixture.h"

using namespace Platform;

namespace {

using TrackGeneratorTest = TrackFixture;

// Compares by straight-line distance, so tol bounds the error as a whole and not per axis.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
    EXPECT_LT(glm::distance(a, b), tol) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                        << b.y << ", " << b.z << ")";
}

TEST_F(TrackGeneratorTest, LengthZeroIsStartAndEndOnly) {
    // The capture has to exist before Generate runs, since the message it looks for is logged
    // while the spline is cleared.
    LogCapture log;
    Generate(0, 0.7f, 0.5f, 1);
    ASSERT_EQ(spline->nodes().size(), 2u);
    EXPECT_EQ(generator->start, spline->nodes()[0]);
    EXPECT_EQ(generator->end, spline->nodes()[1]);
    // With no segments the end lies 600 beyond the first anchor at z 150, hence 750, and the start
    // at -10 makes the length 760. Handles are points in the same space as the positions, not
    // offsets from them: 75 is halfway to 150.
    ExpectNear(generator->start->position(), {0, 0, -10}, 1e-6f, "start");
    ExpectNear(generator->start->direction(), {0, 0, 75}, 1e-6f, "start handle");
    ExpectNear(generator->end->position(), {0, 0, 750}, 1e-6f, "end");
    ExpectNear(generator->end->direction(), {0, 0, 800}, 1e-6f, "end handle");
    EXPECT_NEAR(spline->Length(), 760, 0.01f);
    EXPECT_TRUE(log.ContainsExactly("Clearing Spline: Track (Spline)"));
}

TEST_F(TrackGeneratorTest, LayoutFollowsTheDrawsInOrder) {
    // bias, value, bias per segment from the seeded generator.
    Generate(6, 0.4f, 0.3f, 77);
    // Goes back to the seed used above so that the loop sees the same numbers. A draw added,
    // dropped or moved in the generator would shift the nodes that follow.
    Random::InitState(77);
    float offset = 0;
    Vector3 anchor(0, 0, 150);
    for (int i = 0; i < 6; ++i) {
        const float b = 2 * Random::value() - 1, p = Random::value();
        // Half the present offset is taken back in each segment, which keeps the track from
        // drifting away: at offset 10 with a zero draw, delta is -5 and the new offset 5.
        const float delta = b * p * 0.4f * 50 - 0.5f * offset;
        offset += delta;
        // A sharp sideways change damps the climb: the factor 50 * 0.3 = 15 applies in full at
        // delta 0, but at delta 7 it is divided by 15 and leaves 1.
        const float elevation = (2 * Random::value() - 1) * 50 * 0.3f / (2 * std::fabs(delta) + 1);
        const Vector3 next = anchor + Vector3(offset, elevation, 50);
        const auto& node = spline->nodes()[static_cast<size_t>(i) + 1];
        ExpectNear(node->position(), anchor, 1e-4f, "node " + std::to_string(i));
        ExpectNear(node->direction(), (anchor + next) / 2.0f, 1e-4f, "handle " + std::to_string(i));
        EXPECT_NEAR(node->roll(), delta * (-2.0f / 50) * 0.3f, 1e-5f);
        // Banked against the sideways change.
        if (std::fabs(delta) > 1e-3f) {
            EXPECT_LT(node->roll() * delta, 0);
        }
        anchor = next;
    }
    ExpectNear(spline->nodes().back()->position(), anchor + Vector3(0, 0, 600), 1e-4f, "end");
    EXPECT_EQ(spline->nodes().size(), 8u);
}

struct FlatnessCase {
    float curviness, steepness;
    bool straight, flat;
};

TEST_F(TrackGeneratorTest, SteepnessZeroIsFlatAndCurvinessZeroIsStraight) {
    const FlatnessCase cases[] = {
        {0.0f, 0.0f, true, true},
        {0.6f, 0.0f, false, true},
        {0.0f, 0.6f, true, false},
        {0.6f, 0.6f, false, false},
    };
    for (const auto& c : cases) {
        for (int seed : {3, 4}) {
            Generate(30, c.curviness, c.steepness, seed);
            const std::string what = "curviness " + std::to_string(c.curviness) + " steepness " +
                                     std::to_string(c.steepness) + " seed " + std::to_string(seed);
            float maxX = 0, maxY = 0, maxRoll = 0, maxTilt = 0, maxSide = 0;
            for (auto& n : spline->nodes()) {
                maxX = std::max({maxX, std::fabs(n->position().x), std::fabs(n->direction().x)});
                maxY = std::max({maxY, std::fabs(n->position().y), std::fabs(n->direction().y)});
                maxRoll = std::max(maxRoll, std::fabs(n->roll()));
            }
            for (float d = 0; d <= spline->Length(); d += 5) {
                const CurveSample s = spline->GetSampleAtDistance(d);
                // Zero when up is vertical; the next line does the same for a binormal that lies
                // along x.
                maxTilt = std::max(maxTilt, std::fabs(s.up.x) + std::fabs(s.up.z));
                maxSide = std::max(maxSide, std::fabs(s.binormal.y) + std::fabs(s.binormal.z));
            }
            if (c.straight) {
                // Exact, because a factor of 0 wipes out the random part; the sampled directions
                // take more arithmetic and get a tolerance.
                EXPECT_EQ(maxX, 0) << what;
                EXPECT_LT(maxSide, 1e-5f) << what;
            } else {
                EXPECT_GT(maxX, 1) << what;
            }
            if (c.flat) {
                EXPECT_EQ(maxY, 0) << what;
                EXPECT_EQ(maxRoll, 0) << what;
                EXPECT_LT(maxTilt, 1e-5f) << what;
            } else {
                EXPECT_GT(maxY, 0.5f) << what;
            }
            // Banking needs both a sideways change and steepness.
            EXPECT_EQ(maxRoll > 0, !c.straight && !c.flat) << what;
        }
    }
}

TEST_F(TrackGeneratorTest, SegmentsAreFiftyForwardBetweenLeadInAndRunOut) {
    Generate(20, 0.5f, 0.5f, 5);
    const auto& n = spline->nodes();
    EXPECT_FLOAT_EQ(n[1]->position().z - n[0]->position().z, 160);
    // Leaves out the gaps next to the start and the end, which are 160 and 650.
    for (size_t i = 2; i + 1 < n.size(); ++i) EXPECT_FLOAT_EQ(n[i]->position().z - n[i - 1]->position().z, 50);
    // The end stands 600 beyond the anchor after the last node, i.e. 650 beyond that node.
    EXPECT_FLOAT_EQ(n.back()->position().z - n[n.size() - 2]->position().z, 650);
}

TEST_F(TrackGeneratorTest, GenerateReplacesThePreviousLayout) {
    Generate(20, 0.5f, 0.5f, 5);
    Generate(3, 0.5f, 0.5f, 5);
    EXPECT_EQ(spline->nodes().size(), 5u);
    generator->Clear();
    EXPECT_EQ(spline->nodes().size(), 2u);
    // The node that was the end before is gone, so the pointer has to follow to the new one.
    EXPECT_EQ(generator->end, spline->nodes()[1]);
}

}  // namespace
