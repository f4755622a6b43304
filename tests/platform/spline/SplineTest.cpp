/*
 * Checks a Spline component's arc lengths, samples, orientation frames and nearest-point
 * projection, mostly against slow reference results such as fine chord sums and dense scans. The
 * fixture hangs the spline on an object in its own World, and Wind fills it with a seeded,
 * repeatable course. Node edits raise a change counter at once, but the curves are rebuilt only
 * when a result such as Length is asked for. The last tests cover node sharing and the refusal of
 * non-finite values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/spline/Spline.h"

using namespace Platform;

namespace {

class SplineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        spline = world.CreateObject("Track")->AddComponent<Spline>();
    }
    // A winding, hilly, banked spline of `count` curves, seeded.
    void Wind(int count, int seed) {
        Random::InitState(seed);
        // Back to two nodes, so the count - 1 inserts below end with count + 1 nodes and count
        // curves: Wind(4, ...) inserts at 1, 2 and 3 and gives five nodes.
        spline->Reset();
        auto& n = spline->nodes();
        n[0]->SetPosition({0, 0, 0});
        n[0]->SetDirection({0, 0, 20});
        Vector3 at(0, 0, 0);
        for (int i = 1; i < count; ++i) {
            // z grows by 50 per node against at most 30 sideways, so the course winds but its
            // nodes never turn back.
            const Vector3 next = at + Vector3(Random::Range(-30.f, 30.f), Random::Range(-8.f, 8.f), 50);
            // A node's direction is a point in the same space as its position, not an offset,
            // hence next + ....
            auto node = std::make_shared<SplineNode>(next, next + Vector3(Random::Range(-10.f, 10.f), 0, 20));
            node->SetRoll(Random::Range(-15.f, 15.f));
            spline->InsertNode(i, node);
            at = next;
        }
        const Vector3 last = at + Vector3(0, 0, 60);
        // The second node from Reset was pushed to the end by the inserts; it is now placed 60
        // beyond the last inserted one.
        spline->nodes().back()->SetPosition(last);
        spline->nodes().back()->SetDirection(last + Vector3(0, 0, 20));
    }
    World world;
    // A plain pointer to the component on an object in world; the tests never delete it.
    Spline* spline = nullptr;
};

// Chords cut corners, so apart from rounding the sum stays at or below the true length and
// approaches it as steps grows.
float ChordLength(const CubicBezierCurve& c, int steps) {
    float sum = 0;
    Vector3 prev = c.GetLocation(0);
    for (int i = 1; i <= steps; ++i) {
        const Vector3 p = c.GetLocation(static_cast<float>(i) / steps);
        sum += glm::length(p - prev);
        prev = p;
    }
    return sum;
}

TEST_F(SplineTest, ResetGivesTwoDefaultNodesAndOneCurve) {
    // Starting from five curves makes Reset remove nodes as well as restore the defaults.
    Wind(5, 1);
    spline->Reset();
    ASSERT_EQ(spline->nodes().size(), 2u);
    ASSERT_EQ(spline->curves().size(), 1u);
    EXPECT_NEAR(spline->Length(), 10.0f, 1e-4f);
}

TEST_F(SplineTest, ArcLengthMatchesFineChordSum) {
    for (int seed : {1, 2, 3}) {
        Wind(12, seed);
        float total = 0;
        for (auto& c : spline->curves()) {
            const float chord = ChordLength(*c, 20000);
            EXPECT_NEAR(c->length(), chord, chord * 0.001f) << "seed " << seed << " curve " << c->index();
            // A curve starts at the summed length of the curves before it, which total holds at
            // this point.
            EXPECT_NEAR(c->distanceFromStart(), total, 1e-2f);
            total += c->length();
        }
        EXPECT_NEAR(spline->Length(), total, 1e-2f);
    }
}

TEST_F(SplineTest, SampleAtDistanceLiesAtThatArcLength) {
    Wind(6, 4);
    const auto& curve = *spline->curves()[2];
    // Stops short of 1 because that distance is also the start of the next curve. At 0, the joint
    // with the previous curve, the sample must belong to the curve that begins there.
    for (float f : {0.0f, 0.13f, 0.5f, 0.77f, 0.999f}) {
        const float d = curve.distanceFromStart() + f * curve.length();
        const CurveSample s = spline->GetSampleAtDistance(d);
        EXPECT_EQ(s.curve.get(), &curve);
        EXPECT_FLOAT_EQ(s.distance, d);
        // The chord sum up to the sample's parameter gives back the distance within the curve.
        float chord = 0;
        Vector3 prev = curve.GetLocation(0);
        for (int i = 1; i <= 5000; ++i) {
            // Scaling by timeInCurve spreads the 5000 chords over the part of the curve before the
            // sample only.
            const Vector3 p = curve.GetLocation(s.timeInCurve * static_cast<float>(i) / 5000);
            chord += glm::length(p - prev);
            prev = p;
        }
        // The fixed 0.01 keeps the tolerance above zero for fraction 0, where the chord sum is 0.
        EXPECT_NEAR(chord, f * curve.length(), 0.01f + 0.001f * chord) << "fraction " << f;
    }
}

TEST_F(SplineTest, DistanceOutsideTheSplineIsRejected) {
    Wind(4, 5);
    const float len = spline->Length();
    // NaN is in the list because it compares false with everything, so a plain "d < 0 or d >
    // length" test would let it through. Both ends of the range itself are valid.
    for (float d : {-0.001f, len + 0.01f, NAN, INFINITY, -INFINITY}) {
        EXPECT_THROW(spline->GetSampleAtDistance(d), std::out_of_range) << d;
    }
    EXPECT_NO_THROW(spline->GetSampleAtDistance(0));
    EXPECT_NO_THROW(spline->GetSampleAtDistance(len));
    try {
        spline->GetSampleAtDistance(len + 5);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("outside the spline"), std::string::npos);
    }
}

TEST_F(SplineTest, FrameIsOrthonormalAndBinormalPointsLeft) {
    // Straight along +z, unrolled: binormal = tangent x up = (0,0,1) x (0,1,0) = (-1,0,0).
    spline->nodes()[1]->SetPosition({0, 0, 100});
    spline->nodes()[1]->SetDirection({0, 0, 120});
    const CurveSample s = spline->GetSampleAtDistance(40);
    EXPECT_NEAR(glm::distance(s.tangent, Vector3(0, 0, 1)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(s.up, Vector3(0, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(s.binormal, Vector3(-1, 0, 0)), 0, 1e-5f);
    // The rotation takes local +x to the right, opposite to the binormal, and local +z to the
    // tangent.
    EXPECT_NEAR(glm::distance(s.rotation * Vector3(1, 0, 0), -s.binormal), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(s.rotation * Vector3(0, 0, 1), s.tangent), 0, 1e-5f);

    Wind(10, 6);
    for (float d = 0; d <= spline->Length(); d += 7.3f) {
        const CurveSample w = spline->GetSampleAtDistance(d);
        EXPECT_NEAR(glm::length(w.tangent), 1, 1e-4f);
        EXPECT_NEAR(glm::length(w.up), 1, 1e-4f);
        EXPECT_NEAR(glm::dot(w.tangent, w.up), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(w.rotation * Vector3(0, 1, 0), w.up), 0, 1e-3f);
    }
}

TEST_F(SplineTest, RollTurnsUpAboutTheTangent) {
    spline->nodes()[1]->SetPosition({0, 0, 100});
    spline->nodes()[1]->SetDirection({0, 0, 120});
    spline->nodes()[0]->SetRoll(30);
    spline->nodes()[1]->SetRoll(30);
    const CurveSample s = spline->GetSampleAtDistance(50);
    // Both ends roll by 30, so the value between them is 30 too and the angle of up can be checked
    // exactly.
    EXPECT_NEAR(s.roll, 30, 1e-4f);
    EXPECT_NEAR(Math3D::Angle(s.up, Vector3(0, 1, 0)), 30, 1e-2f);
    EXPECT_NEAR(glm::dot(s.up, s.tangent), 0, 1e-5f);
    // Negative roll about +z (forward) tilts up towards +x.
    spline->nodes()[0]->SetRoll(-30);
    spline->nodes()[1]->SetRoll(-30);
    // A tilt of 30 degrees gives up.x = sin(30) = 0.5, so 0.4 tests the sign with room to spare.
    EXPECT_GT(spline->GetSampleAtDistance(50).up.x, 0.4f);
}

TEST_F(SplineTest, FramesAreContinuousWithoutFlips) {
    // Includes a hairpin, a straight after a bend and a near-vertical climb: places where a
    // Frenet frame would flip.
    spline->Reset();
    const Vector3 pts[] = {{0, 0, 0},  {0, 0, 60},   {40, 0, 100},  {80, 0, 60},
                           {80, 0, 0}, {80, 0, -60}, {80, 80, -70}, {80, 160, -60}};
    const Vector3 dirs[] = {{0, 0, 20},   {0, 0, 80},    {60, 0, 100},   {80, 0, 40},
                            {80, 0, -20}, {80, 20, -70}, {80, 100, -70}, {80, 180, -60}};
    spline->nodes()[0]->SetPosition(pts[0]);
    spline->nodes()[0]->SetDirection(dirs[0]);
    // Points 1 to 6 go between the two nodes left by Reset; point 7 is given to the existing last
    // node below, making eight nodes.
    for (int i = 1; i < 7; ++i) spline->InsertNode(i, std::make_shared<SplineNode>(pts[i], dirs[i]));
    spline->nodes().back()->SetPosition(pts[7]);
    spline->nodes().back()->SetDirection(dirs[7]);
    // Seed 0 stands for the hand-made course above; 7 and 8 replace it with random ones.
    for (int seed : {0, 7, 8}) {
        if (seed) Wind(20, seed);
        Vector3 prev = spline->GetSampleAtDistance(0).up;
        const float step = 0.25f;
        for (float d = step; d <= spline->Length(); d += step) {
            const Vector3 up = spline->GetSampleAtDistance(d).up;
            // 0.995 is the cosine of about 5.7 degrees, the most that up may turn over 0.25 units.
            // A flip would bring the product close to -1.
            ASSERT_GT(glm::dot(prev, up), 0.995f) << "seed " << seed << " at " << d;
            prev = up;
        }
    }
}

TEST_F(SplineTest, ProjectionMatchesBruteForce) {
    Wind(15, 9);
    Random::InitState(99);
    const float len = spline->Length();
    for (int k = 0; k < 200; ++k) {
        const CurveSample on = spline->GetSampleAtDistance(Random::Range(0.f, len));
        // The offset reaches up to 25 units, so the nearest point need not be the one the offset
        // started from.
        const Vector3 p = on.location + Random::insideUnitSphere() * 25.0f;
        float brute = INFINITY;
        for (auto& c : spline->curves())
            for (int i = 0; i <= 2000; ++i) brute = std::min(brute, glm::distance(c->GetLocation(i / 2000.0f), p));
        const CurveSample s = spline->GetProjectionSample(p);
        // The scan visits only points on the curves, so it cannot beat the true minimum; the
        // projection may be closer than brute but not farther.
        EXPECT_LE(glm::distance(s.location, p), brute + 1e-3f) << "point " << k;
        // The returned distance has to lead back to the same place, so that callers can go on
        // along the spline from it.
        EXPECT_NEAR(glm::distance(spline->GetSampleAtDistance(s.distance).location, s.location), 0, 1e-2f);
        // The projection on the sample's own curve agrees.
        const CurveSample local = Spline::GetProjectionSample(*s.curve, p);
        EXPECT_NEAR(glm::distance(local.location, p), glm::distance(s.location, p), 1e-3f);
    }
}

TEST_F(SplineTest, ChangesBumpTheCounterAndDetachOldCurves) {
    Wind(4, 10);
    // The shared pointer keeps the old curve alive after the spline drops it, so its state can
    // still be read.
    const CurvePtr old = spline->curves()[1];
    const auto count = spline->changeCount();
    const auto list = spline->nodeListVersion();
    spline->nodes()[2]->SetPosition(spline->nodes()[2]->position());  // same value: no change
    EXPECT_EQ(spline->changeCount(), count);
    spline->nodes()[2]->SetRoll(5);
    EXPECT_EQ(spline->changeCount(), count + 1);
    // The list version follows inserts, not changes to a node's values, so a roll leaves it as it
    // was.
    EXPECT_EQ(spline->nodeListVersion(), list);
    EXPECT_TRUE(old->initialised());
    // Asking for the length triggers the rebuild, which detaches the curve held in old and puts a
    // fresh one in its place.
    spline->Length();
    EXPECT_FALSE(old->initialised());
    EXPECT_TRUE(spline->curves()[1]->initialised());
    spline->InsertNode(1, std::make_shared<SplineNode>(Vector3(1, 0, 1), Vector3(1, 0, 2)));
    EXPECT_EQ(spline->nodeListVersion(), list + 1);
    EXPECT_THROW(spline->InsertNode(99, std::make_shared<SplineNode>()), std::out_of_range);
    // A node already in the list is refused, whereas an index past the end gives out_of_range.
    EXPECT_THROW(spline->InsertNode(1, spline->nodes()[0]), std::invalid_argument);
}

TEST_F(SplineTest, NodesHeldByTheCallerStayLive) {
    spline->Reset();
    SplineNodePtr end = spline->nodes()[1];
    spline->InsertNode(1, std::make_shared<SplineNode>(Vector3(0, 0, 20), Vector3(0, 0, 30)));
    end->SetPosition({0, 0, 100});
    end->SetDirection({0, 0, 110});
    // Nodes are shared and not copied: the caller's pointer is still the last node after the
    // insert, and moving it moves the end of the spline.
    EXPECT_EQ(spline->nodes().back(), end);
    EXPECT_NEAR(glm::distance(spline->GetSampleAtDistance(spline->Length()).location, Vector3(0, 0, 100)), 0, 1e-3f);
}

}  // namespace

namespace {
TEST_F(SplineTest, NonFiniteValuesAreRefusedSoSamplesStayFinite) {
    Wind(4, 3);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto node = spline->nodes()[1];
    const SplineNode before = *node;
    const float length = spline->Length();
    LogCapture log;
    node->SetPosition({0, nan, 0});  // what a NaN steepness made of a track node
    node->SetDirection({inf, 0, 0});
    node->SetUp({0, nan, 1});
    node->SetRoll(nan);
    node->SetScale({1, inf});
    // One log line for each of the five setters; a single bad component, as in the scale, is
    // enough to refuse the whole value.
    EXPECT_EQ(log.Count("Spline node: refused a non-finite"), 5);
    EXPECT_EQ(node->position(), before.position());
    EXPECT_EQ(node->direction(), before.direction());
    EXPECT_EQ(node->roll(), before.roll());
    EXPECT_FLOAT_EQ(spline->Length(), length);
    // A new node has no earlier value to keep, so a refused position falls back to the origin.
    const SplineNode made(Vector3(nan, 0, 0), Vector3(0, 0, 1));
    EXPECT_EQ(made.position(), Vector3(0, 0, 0));

    // A curve asked at NaN samples its start (with a log line) rather than reading out of bounds.
    const auto& curve = *spline->curves()[0];
    // Unlike the spline's GetSampleAtDistance, which throws on NaN, these two calls on a curve log
    // and return the start.
    for (const CurveSample& s : {curve.GetSample(nan), curve.GetSampleAtDistance(nan)}) {
        EXPECT_EQ(s.location, curve.GetLocation(0));
        EXPECT_TRUE(std::isfinite(s.up.x) && std::isfinite(s.up.y) && std::isfinite(s.up.z));
    }
    EXPECT_TRUE(log.Contains("Spline curve: refused a non-finite time"));
    EXPECT_TRUE(log.Contains("Spline curve: refused a non-finite distance"));
    EXPECT_FLOAT_EQ(curve.DistanceAtTime(nan), 0);
}
}  // namespace
