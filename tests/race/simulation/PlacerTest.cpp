/*
 * Runs a Placer along generated tracks and checks the copies it hangs under its own transform, the
 * push records it keeps in offsets and the messages it logs. A test sets the fields, seeds the
 * shared Random generator, calls Place(chance, extra clearance) and reads the children back. Most
 * tracks are straight and flat, so a copy's world position gives its distance and sideways offset
 * directly. The draw-order tests seed the generator again and repeat the draws by hand, so an
 * added, dropped or reordered draw in Place shifts the values that follow and makes them fail.
 */
#include <cmath>
#include <limits>

#include "TrackFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "race/simulation/Placer.h"
#include "utility/math/FloatExtensions.h"

using namespace Racer;

using namespace Platform;

namespace {

class PlacerTest : public TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        Generate(40, 0, 0, 1);  // straight and flat: a copy's distance is its z + 10
        placer = world.CreateObject("Placer")->AddComponent<Placer>();
        placer->spline = spline;
        // Templates are factories: each call returns a new object. The three scale axes differ, so
        // a test can tell which of them a setting has changed.
        placer->templates = {[] {
            auto* go = GameObject::Create("Prop");
            go->transform().localScale = {2, 3, 4};
            return go;
        }};
    }
    // Returns the list by value, so a caller holds a snapshot. The pointers in it are still the
    // scene's, and the next Place replaces those copies.
    std::vector<Transform*> Copies() const { return placer->transform().children(); }
    // Holds for the straight, flat track from SetUp alone, which starts at z = -10: a copy at z =
    // 20 is 30 along it.
    static float DistanceOf(const Transform* t) { return t->position().z + 10; }
    Placer* placer = nullptr;
};

TEST_F(PlacerTest, NothingIsPlacedInTheLast440UnlessAllowed) {
    struct Case {
        float spacing, spacingRange;
        bool afterEnd;
    };
    // Fixed and random spacing, each with and without the run-out at the end of the track.
    const Case cases[] = {{3, 0, false}, {5, 7, false}, {3, 0, true}, {5, 7, true}};
    const float len = spline->Length();
    for (const auto& c : cases) {
        Random::InitState(2);
        placer->spacing = c.spacing;
        placer->spacingRange = c.spacingRange;
        placer->placeAfterEnd = c.afterEnd;
        placer->Place(1, 0);
        // Without this check an empty placement would leave last at 0 and pass the upper bounds
        // below.
        ASSERT_FALSE(Copies().empty());
        float last = 0;
        for (auto* t : Copies()) last = std::max(last, DistanceOf(t));
        if (c.afterEnd) {
            // Steps are at most 5 + 7 = 12 long, so a walk allowed to the end must leave a copy
            // well inside the last 440.
            EXPECT_GT(last, len - 440 + 1) << c.spacing;
        } else {
            EXPECT_LT(last, len - 440) << c.spacing;
        }
        EXPECT_LT(last, len);
    }
}

TEST_F(PlacerTest, InSeriesPlacesAtEveryStepWhateverTheChance) {
    placer->spacing = 20;
    placer->spacingRange = 10;
    placer->streakGap = 4;
    placer->offset = 6;
    placer->offsetRange = 2;
    for (float prob : {0.0f, 0.3f, 1.0f}) {
        Random::InitState(3);
        placer->placeInSeries = true;
        placer->Place(prob, 0);
        auto copies = Copies();
        ASSERT_GT(copies.size(), 20u) << prob;
        // Streaks of 1..6 at one sideways distance, streakGap apart; streaks spacing + random apart.
        int inStreak = 1, longest = 1;
        // Sorts the gaps by size. streakGap is 4 and the smallest gap between streaks is 20, so a
        // gap of 4 always means the same streak, and other gaps must lie in 20..30.
        for (size_t i = 1; i < copies.size(); ++i) {
            const float gap = DistanceOf(copies[i]) - DistanceOf(copies[i - 1]);
            if (std::fabs(gap - 4) < 1e-2f) {
                EXPECT_NEAR(copies[i]->position().x, copies[i - 1]->position().x, 1e-3f);
                longest = std::max(longest, ++inStreak);
            } else {
                EXPECT_GE(gap, 20 - 1e-2f);
                EXPECT_LE(gap, 30 + 1e-2f);
                inStreak = 1;
            }
            // In series the range spreads both ways around the offset: 6 - 2 = 4 up to 6 + 2 = 8,
            // on either side of the road.
            EXPECT_GE(std::fabs(copies[i]->position().x), 4 - 1e-3f);
            EXPECT_LE(std::fabs(copies[i]->position().x), 8 + 1e-3f);
        }
        // A streak first draws a count of 1 to 5, then a length of 1 up to that count plus 1, so 6
        // is the longest possible.
        EXPECT_LE(longest, 6);
        EXPECT_GT(longest, 1);
    }
    // Without series a chance of 0 places nothing.
    placer->placeInSeries = false;
    placer->Place(0, 0);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(PlacerTest, ChanceThinsThePlacement) {
    placer->spacing = 2;
    Random::InitState(4);
    placer->Place(1, 0);
    // With a chance of 1 no step is skipped, so this count is the number of steps and the ratio
    // below estimates the chance itself. The tolerance covers random scatter.
    const size_t all = Copies().size();
    placer->Place(0.25f, 0);
    const size_t some = Copies().size();
    EXPECT_NEAR(static_cast<float>(some) / static_cast<float>(all), 0.25f, 0.06f);
}

TEST_F(PlacerTest, RotationRangeZeroLeavesCopiesUnrotatedOnTheirSample) {
    Generate(30, 0.8f, 0.8f, 5);  // a winding, banked track
    placer->spacing = 9;
    placer->offset = 5;
    for (int range : {0, 90}) {
        placer->rotationRange = range;
        Random::InitState(6);
        placer->Place(1, 0);
        int rotated = 0;
        for (auto* t : Copies()) {
            // The copy stands 5 to the side, so its sample is found again by projecting its
            // position onto the spline. The one degree allowed below leaves room for that detour
            // on a bend.
            const CurveSample s = spline->GetProjectionSample(t->position());
            const float angle = Math3D::Angle(t->rotation(), s.rotation);
            if (range == 0) {
                // The track bends and banks here, so unrotated means aligned with the sample, not
                // with the world axes.
                EXPECT_LT(angle, 1.0f);
            } else if (angle > 5) {
                // Turns are rounded to steps of 90, and one that lands on 0 or 360 looks
                // unrotated. The test therefore counts the clearly turned copies instead of
                // expecting it of each.
                ++rotated;
            }
        }
        if (range != 0) {
            EXPECT_GT(rotated, 5);
        }
    }
}

TEST_F(PlacerTest, OffsetScaleAndPoseFollowTheSettings) {
    placer->spacing = 10;
    placer->offset = 6;
    placer->offsetRange = 3;
    placer->scaleRange = 0.5f;
    placer->scaleY = true;
    Random::InitState(7);
    placer->Place(1, 0);
    bool left = false, right = false;
    for (auto* t : Copies()) {
        const float x = t->position().x;
        // Outside a series the range is added outwards only, 6 + 0..3, and the side is chosen
        // separately. Compare the series test, where it spreads both ways.
        EXPECT_GE(std::fabs(x), 6 - 1e-3f);
        EXPECT_LE(std::fabs(x), 9 + 1e-3f);
        (x > 0 ? right : left) = true;
        EXPECT_NEAR(t->position().y, -0.1f, 1e-4f);  // 0.1 into the ground along up
        EXPECT_FLOAT_EQ(t->localScale.x, 2);
        EXPECT_FLOAT_EQ(t->localScale.z, 4);
        // The random scale is added to the template's, not multiplied: 3 + 0..0.5. With scaleY
        // alone switched on, x and z keep the template's 2 and 4.
        EXPECT_GE(t->localScale.y, 3);
        EXPECT_LE(t->localScale.y, 3.5f);
    }
    EXPECT_TRUE(left && right);
}

TEST_F(PlacerTest, EmptyTemplatesOrNoSpacingRemoveThePreviousPlacement) {
    struct Case {
        float spacing, spacingRange;
        bool clearTemplates;
    };
    // The first three have a spacing plus range of 0 or less (0, -1 and 0), so the walk could not
    // advance. The last has a good spacing but no templates.
    const Case cases[] = {{0, 0, false}, {-2, 1, false}, {3, -3, false}, {5, 0, true}};
    for (const auto& c : cases) {
        Random::InitState(8);
        // Kept because one case clears the list; it is put back at the end of the pass so that the
        // next valid placement has something to copy.
        auto templates = placer->templates;
        placer->spacing = 5;
        placer->spacingRange = 0;
        // A valid placement comes first, so the empty result below proves removal and not merely
        // that nothing was added.
        placer->Place(1, 0);
        ASSERT_FALSE(Copies().empty());
        placer->spacing = c.spacing;
        placer->spacingRange = c.spacingRange;
        if (c.clearTemplates) placer->templates.clear();
        placer->Place(1, 0);
        EXPECT_TRUE(Copies().empty()) << c.spacing << " " << c.spacingRange;
        EXPECT_TRUE(placer->offsets.empty());
        placer->templates = templates;
    }
    // Copies() shows that the copies have left the placer. The step lets pending destruction
    // finish, and Find then shows that they have left the world too.
    world.Step(0.02f);
    EXPECT_EQ(world.Find("Prop"), nullptr);
}

TEST_F(PlacerTest, EachPlacementReplacesThePrevious) {
    placer->spacing = 10;
    Random::InitState(9);
    placer->Place(1, 0);
    const size_t first = Copies().size();
    // Not seeded again, so the second placement draws different numbers. The number of copies must
    // match, not their places.
    placer->Place(1, 0);
    EXPECT_EQ(Copies().size(), first);
    world.Step(0.02f);
    EXPECT_EQ(world.FindObjectsOfType<Transform>().size(), first + 2);  // copies, track, placer
}

}  // namespace

namespace {
class PlacerClearanceTest : public TrackFixture {};

TEST_F(PlacerClearanceTest, PushesRoadsideObjectsClearAndRecordsEachPush) {
    Generate(20, 0, 0, 1);  // straight: binormal is -x, the road's centre line is x = 0
    auto* placer = world.CreateObject("Placer")->AddComponent<Placer>();
    placer->spline = spline;
    // Keeping copies off the road is what brings in the push out of the clear zone and the records
    // in offsets.
    placer->placeOnRoad = false;
    placer->spacing = 10;
    struct Case {
        // halfWidth sizes the box, and gOffset goes to Place as its second argument, where it
        // widens the clear zone.
        float offset, halfWidth, gOffset;
        bool pushed;
    };
    // Clear zone = gOffset + 8; the near face of a box at |x| = offset is offset - halfWidth.
    const Case cases[] = {{4, 1, 0, true}, {12, 1, 0, false}, {9.5f, 1, 0, false}, {12, 1, 6, true}, {0, 1, 0, false}};
    // Row by row: the near face at 3 is inside 8, so the box moves out by 5 to 9; 11 and 8.5 are
    // already clear; 11 is inside 14, so the box moves to 15. A box on the centre line has no side
    // to be pushed towards and stays put.
    for (const auto& c : cases) {
        placer->offset = c.offset;
        // The factory captures this copy by value, so it does not depend on the loop's variables
        // when Place calls it.
        const float hw = c.halfWidth;
        placer->templates = {[hw] {
            auto* go = GameObject::Create("Box");
            go->AddComponent<MeshFilter>()->SetMesh(Meshes::Box({2 * hw, 1, 2 * hw}));
            go->AddComponent<MeshRenderer>();
            return go;
        }};
        Random::InitState(5);
        placer->Place(1, c.gOffset);
        const auto& copies = placer->transform().children();
        ASSERT_FALSE(copies.empty());
        for (Transform* copy : copies) {  // roadside props: simplified shadows and reflections
            const auto* r = copy->gameObject().GetComponent<MeshRenderer>();
            EXPECT_FALSE(r->receiveShadows);
            EXPECT_TRUE(r->staticShadowCaster);
            EXPECT_EQ(r->reflectionProbeUsage, Renderer::ReflectionProbes::Off);
        }
        // The copies of one case stand equally far from the centre line, so either all are pushed
        // or none. That is also why offsets[i] can be paired with copies[i] below.
        EXPECT_EQ(placer->offsets.size(), c.pushed ? copies.size() : 0u) << c.offset << " " << c.gOffset;
        for (size_t i = 0; i < placer->offsets.size(); ++i) {
            const OffsetData& o = placer->offsets[i];
            const Vector3 p = copies[i]->position();
            // oldPos is the place before the push and offset the push itself, so together they
            // give where the copy stands now.
            EXPECT_NEAR(glm::distance(p, o.oldPos + o.offset), 0, 1e-4f);
            EXPECT_NEAR(std::fabs(p.x) - hw, c.gOffset + 8, 1e-3f);  // near face on the clear zone
            EXPECT_NEAR(glm::distance(o.binormal, Vector3(-1, 0, 0)), 0, 1e-5f);
            EXPECT_NEAR(o.position.x, 0, 1e-5f);
            EXPECT_NEAR(glm::distance(o.up, Vector3(0, 1, 0)), 0, 1e-5f);
        }
    }
}

TEST(PlacerGeometryTest, ClearancePushTable) {
    // The second value holds half sizes: the box reaches from x = 4 to 6. Looking along +x from
    // the origin with 8 to keep clear, the near face is 4 short, hence a push of 4. With 3 to keep
    // clear it is already outside.
    const Bounds box{{5, 0, 0}, {1, 50, 1}};
    struct Case {
        Vector3 towards;
        float clear;
        bool hit;
        float push;
    };
    const Case cases[] = {
        {{1, 0, 0}, 8, true, 4}, {{1, 0, 0}, 3, false, 0}, {{-1, 0, 0}, 8, false, 0}, {{0, 0, 0}, 8, false, 0}};
    for (const auto& c : cases) {
        const auto p = Placer::ClearancePush({0, 0, 0}, c.towards, box, c.clear);
        EXPECT_EQ(p.has_value(), c.hit);
        if (p) {
            EXPECT_NEAR(p->x, c.push, 1e-5f);
        }
    }
    // Starting inside the box pushes the full clear zone.
    EXPECT_NEAR(Placer::ClearancePush({5, 0, 0}, {1, 0, 0}, box, 8)->x, 8, 1e-5f);
}
}  // namespace

namespace {
// Replays the generator in the order a placement draws, step by step, and compares every copy.
class PlacerDrawOrderTest : public TrackFixture {};

// Places once, seeds the generator alike and walks the track again with the same draws. Each copy
// must match the replayed template, scale, place and turn, in order.
TEST_F(PlacerDrawOrderTest, EachStepDrawsChanceTemplateScaleTurnDistanceSideAndSpacingInThatOrder) {
    Generate(20, 0, 0, 1);  // straight and flat: binormal -x, up +y, distance = z + 10
    auto* placer = world.CreateObject("Placer")->AddComponent<Placer>();
    placer->spline = spline;
    placer->scaleX = true;
    // Two templates told apart by their height.
    placer->templates = {[] {
                             auto* go = GameObject::Create("A");
                             go->transform().localScale = {2, 3, 1};
                             return go;
                         },
                         [] {
                             auto* go = GameObject::Create("B");
                             go->transform().localScale = {2, 5, 1};
                             return go;
                         }};
    struct Case {
        float prob;
        int rotationRange;
        float offset, offsetRange, scaleRange, spacing, spacingRange;
    };
    const Case cases[] = {
        {1, 30, 6, 4, 0.5f, 12, 9},
        {0.6f, 0, 6, 4, 0.5f, 12, 9},  // no rotation step still takes its draw
        {1, 45, 0, 10, 0, 20, 0},
        {0.4f, 90, 3, 0, 1, 7, 3},
    };
    // placeAfterEnd is left alone here, so the walk ends 440 before the end of the track.
    const float stop = spline->Length() - 440;
    for (const auto& c : cases) {
        placer->rotationRange = c.rotationRange;
        placer->offset = c.offset;
        placer->offsetRange = c.offsetRange;
        placer->scaleRange = c.scaleRange;
        placer->spacing = c.spacing;
        placer->spacingRange = c.spacingRange;
        Random::InitState(21);
        placer->Place(c.prob, 0);
        const auto copies = placer->transform().children();

        // The same seed as before Place, so from here on the draws repeat the ones Place made. An
        // extra draw between this line and the loop would put every comparison out of step.
        Random::InitState(21);
        size_t i = 0;
        bool first = true;
        // The walk starts one spacing in, not at 0, so the first possible copy with a spacing of
        // 12 is at z = 2.
        for (float d = c.spacing; d < stop;) {
            // The chance takes its draw on each step, even when it is 1. A step that fails it goes
            // straight on to the spacing draw and uses none of those in between.
            if (Random::value() <= c.prob) {
                if (first) {  // the streak's draws: count, length, sign, spread; once without series
                    for (int k = 0; k < 4; ++k) Random::value();
                    first = false;
                }
                // The integer range leaves out its upper bound, so this gives 0 or 1, an index
                // into the two templates.
                const int pick = Random::Range(0, 2);
                const float r = Random::Range(0.0f, c.scaleRange);
                const float turn = Random::value() * 360;
                const float angle =
                    c.rotationRange == 0 ? 0.0f : static_cast<float>(Utility::Math::RoundTo(turn, c.rotationRange));
                const float away = c.offset + Random::Range(0.0f, c.offsetRange);
                // Two draws, distance first and then side. With offset 6 and range 4, draws of
                // 0.25 and 0.3 give a distance of 7 and x = -7; a second draw of 0.5 or more would
                // give +7.
                const float side = away * (Random::value() < 0.5f ? -1.0f : 1.0f);
                // Stops before the index below can run past the end when the replay expects more
                // copies than were placed.
                ASSERT_LT(i, copies.size()) << c.prob << " " << c.rotationRange;
                const Transform* t = copies[i++];
                const std::string what = "case rot " + std::to_string(c.rotationRange) + " copy " + std::to_string(i);
                EXPECT_FLOAT_EQ(t->localScale.y, pick == 0 ? 3.0f : 5.0f) << what;
                EXPECT_NEAR(t->localScale.x, 2 + r, 1e-5f) << what;
                EXPECT_NEAR(t->position().x, side, 1e-4f) << what;
                EXPECT_NEAR(t->position().z, d - 10, 1e-2f) << what;  // arc-length sampling far out
                EXPECT_LT(Math3D::Angle(t->rotation(), Math3D::Euler(0, angle, 0)), 0.05f) << what;
            }
            // Outside the chance test on purpose: a step without a copy still draws its spacing.
            d += c.spacing + Random::Range(0.0f, c.spacingRange);
        }
        EXPECT_EQ(i, copies.size());
    }
}

TEST_F(PlacerDrawOrderTest, SettingsThatWouldStartBeforeTheTrackOrNeverLeaveAStreakPlaceNothing) {
    Generate(20, 0, 0, 1);
    auto* placer = world.CreateObject("Placer")->AddComponent<Placer>();
    placer->spline = spline;
    placer->templates = {[] { return GameObject::Create("Prop"); }};
    struct Case {
        float spacing, spacingRange;
        bool inSeries;
        float streakGap;
    };
    // Unlike a plain zero spacing, the first two have a positive sum (3 and 0.5), but the walk
    // would start at a negative distance. In the last two the gap within a streak is 0 or
    // negative, so the walk would stand still or go backwards.
    const Case cases[] = {{-2, 5, false, 5}, {-0.5f, 1, true, 5}, {10, 0, true, 0}, {10, 0, true, -3}};
    for (const auto& c : cases) {
        placer->spacing = 10;
        placer->spacingRange = 0;
        placer->placeInSeries = false;
        placer->Place(1, 0);
        ASSERT_FALSE(placer->transform().children().empty());
        placer->spacing = c.spacing;
        placer->spacingRange = c.spacingRange;
        placer->placeInSeries = c.inSeries;
        placer->streakGap = c.streakGap;
        // Capturing starts after the valid placement, so the message must come from the refused
        // one.
        LogCapture log;
        EXPECT_NO_THROW(placer->Place(1, 0)) << c.spacing << " " << c.streakGap;
        EXPECT_TRUE(placer->transform().children().empty()) << c.spacing << " " << c.streakGap;
        EXPECT_TRUE(log.Contains("nothing placed")) << c.spacing << " " << c.streakGap;
    }
}
}  // namespace

namespace {
class PlacerObstacleTest : public TrackFixture {};

// Follows the height of the copies before, over and after a tilted slab, using a lift above the
// usual -0.1 and a slope that lets it die away.
TEST_F(PlacerObstacleTest, LiftsOntoObstaclesLateThenStepsDownAndCentresTheObstacle) {
    Generate(20, 0, 0, 1);  // straight and flat: distance = z + 10, binormal -x
    // A wide slab tilted 5 degrees about x, its top about 1 up, under the copies at z 100..120.
    auto* slab = world.CreateObject("Slab");
    slab->layer = 9;
    slab->transform().SetPosition({3, 0, 110});
    slab->transform().SetRotation(Math3D::Euler(5, 0, 0));
    // Wide enough for both sides of the road even after the slab is moved under a copy: centred on
    // x = 6 it spans -14..26, on x = -6 it spans -26..14, and both include 6 and -6.
    slab->AddComponent<BoxCollider>()->SetSize({40, 2, 30});
    auto* placer = world.CreateObject("Placer")->AddComponent<Placer>();
    placer->spline = spline;
    placer->templates = {[] { return GameObject::Create("Prop"); }};
    placer->spacing = 10;
    placer->offset = 6;
    placer->placeOverObstacles = true;
    // The mask has one bit per layer, and bit 9 matches the slab's layer.
    placer->obstacleMask = 1 << 9;
    Random::InitState(3);
    placer->Place(1, 0);
    EXPECT_TRUE(placer->transform().children().empty());  // not yet: 0.1 s late
    world.Step(0.05f);
    EXPECT_TRUE(placer->transform().children().empty());
    // Together the two steps make 0.11 s, just past the 0.1 s delay, while the first alone stays
    // below it.
    world.Step(0.06f);
    const auto copies = placer->transform().children();
    ASSERT_FALSE(copies.empty());

    // Over the slab each copy stands on its top; the slab's normal gives the slope.
    const float slope0 = std::min((1 - std::cos(5 * Platform::Deg2Rad)) * 240, 6.0f);
    float lift = 0, slope = 0, lastOnX = 0;
    bool over = false, after = false;
    for (const Transform* t : copies) {
        const Vector3 p = t->position();
        const std::string what = "z " + std::to_string(p.z);
        if (p.z > 95 && p.z < 125) {
            // The top face at this z, with the slab turned 5 degrees about x through its centre.
            const float top = std::tan(5 * Platform::Deg2Rad) * -(p.z - 110) + 1 / std::cos(5 * Platform::Deg2Rad);
            EXPECT_NEAR(p.y, top, 0.05f) << what;
            // Copies without a lift sit at y = -0.1, so adding 0.1 turns the height into the lift
            // that the first copy past the slab starts from.
            lift = p.y + 0.1f;
            slope = slope0;
            lastOnX = p.x;
            over = true;
        } else if (over) {
            // Off the slab: lift approaches slope, which decays by a fifth per copy.
            lift += (slope - lift) * 0.67f;
            // Reduced after the lift has used it, and the order matters. From z = 120 the lift of
            // 0.229 moves towards 0.913 and becomes 0.687 at z = 130, so the copies rise once more
            // before they sink.
            slope *= 0.8f;
            EXPECT_NEAR(p.y, -0.1f + lift, 1e-3f) << what;
            after = true;
        } else {
            EXPECT_NEAR(p.y, -0.1f, 1e-4f) << what;
        }
    }
    EXPECT_TRUE(over && after);
    // Each hit moves the slab sideways under the copy; the last one leaves it there.
    EXPECT_NEAR(slab->transform().position().x, lastOnX, 1e-3f);
    EXPECT_NEAR(slab->transform().position().z, 110, 1e-4f);
}
}  // namespace

namespace {
// Replays a placement in series as the test above does for single copies. The streak's four draws
// come when a new streak begins, and its members share one sideways distance.
TEST_F(PlacerDrawOrderTest, AStreakDrawsItsCountLengthSignAndSpreadInThatOrder) {
    Generate(20, 0, 0, 1);  // straight and flat: binormal -x, distance = z + 10
    auto* placer = world.CreateObject("Placer")->AddComponent<Placer>();
    placer->spline = spline;
    placer->templates = {[] { return GameObject::Create("Prop"); }};
    placer->placeInSeries = true;
    struct Case {
        float offset, offsetRange, spacing, spacingRange, streakGap;
    };
    const Case cases[] = {{6, 3, 20, 10, 4}, {2, 8, 15, 0, 6}, {0, 5, 30, 5, 3}};
    const float stop = spline->Length() - 440;
    for (const auto& c : cases) {
        placer->offset = c.offset;
        placer->offsetRange = c.offsetRange;
        placer->spacing = c.spacing;
        placer->spacingRange = c.spacingRange;
        placer->streakGap = c.streakGap;
        Random::InitState(31);
        placer->Place(0.5f, 0);
        const auto copies = placer->transform().children();

        Random::InitState(31);
        size_t i = 0;
        int streak = 0;
        float side = 0;
        for (float d = c.spacing; d < stop;) {
            Random::value();  // the chance test, taken and overruled
            if (streak == 0) {
                const int n = Utility::Math::Round(Random::value() * 4 + 1);
                // Rounding twice gives the length: a first draw of 0.5 makes n = 3, and a second
                // of 0.4 gives 1.2, rounded to 1, plus 1, so a streak of 2.
                streak = Utility::Math::Round(Random::value() * static_cast<float>(n)) + 1;
                const float sign = Random::value() < 0.5f ? -1.0f : 1.0f;
                // The spread may exceed the offset: with offset 2 and range 8 a draw of 0 gives
                // -6, which puts the streak on the side opposite to its sign.
                side = (c.offset + c.offsetRange * (2 * Random::value() - 1)) * sign;
            }
            // The draw is taken even with a single template to choose from, and leaving it out
            // would shift the rest.
            Random::Range(0, 1);  // template
            Random::value();      // scale
            Random::value();      // turn
            --streak;
            ASSERT_LT(i, copies.size());
            const Transform* t = copies[i++];
            EXPECT_NEAR(t->position().x, side, 1e-4f) << "copy " << i;
            EXPECT_NEAR(t->position().z, d - 10, 1e-2f) << "copy " << i;
            // The counter has already gone down, so the last copy of a streak gets the wide gap.
            // The spacing draw happens between streaks alone; inside one the gap is fixed and uses
            // no draw.
            d += streak > 0 ? c.streakGap : c.spacing + Random::Range(0.0f, c.spacingRange);
        }
        EXPECT_EQ(i, copies.size());
    }
}
}  // namespace

namespace {
class PlacerGuardTest : public TrackFixture {};

TEST_F(PlacerGuardTest, NonFiniteSettingsPlaceNothingAndRunawaySettingsStop) {
    Generate(20, 0, 0, 1);
    auto* placer = world.CreateObject("Placer")->AddComponent<Placer>();
    placer->spline = spline;
    placer->templates = {[] { return GameObject::Create("Prop"); }};
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float prob, spacing, spacingRange, offset;
    };
    // Comparisons with NaN are false, so a check for a spacing of 0 or less would let it through.
    // Non-finite settings need a test of their own, with its own message.
    for (const Case& c : {Case{nan, 10, 0, 0}, Case{1, nan, 0, 0}, Case{1, 10, inf, 0}, Case{1, 10, 0, nan}}) {
        placer->spacing = c.spacing;
        placer->spacingRange = c.spacingRange;
        placer->offset = c.offset;
        LogCapture log;
        placer->Place(c.prob, 0);
        EXPECT_TRUE(placer->transform().children().empty());
        EXPECT_TRUE(log.Contains("non-finite setting; nothing placed"));
    }
    // What density 1000 once asked for: a spacing of 4e-6 m, millions of copies. Stopped.
    placer->offset = 0;
    placer->spacing = placer->spacingRange = 4 / (1000.0f * 1000.0f + 1);
    LogCapture log;
    placer->Place(1000, 0);
    // A chance above 1 accepts every step, so copies and steps are equal in number and the limit
    // can be read from the children.
    EXPECT_EQ(placer->transform().children().size(), static_cast<size_t>(Placer::kMaxSteps));
    EXPECT_TRUE(log.Contains("stopped after"));
}

TEST_F(PlacerGuardTest, AWalkAlongAHugeTrackStopsEvenWithNothingPlaced) {
    Generate(2, 0, 0, 1);
    // A track as long as curviness 1e30 once made: a million steps with these settings, and at
    // a smaller spacing the distance walked would stop growing at all.
    spline->nodes().back()->SetPosition({0, 0, 1e12f});
    spline->nodes().back()->SetDirection({0, 0, 1.1e12f});
    auto* placer = world.CreateObject("Placer")->AddComponent<Placer>();
    placer->spline = spline;
    placer->templates = {[] { return GameObject::Create("Prop"); }};
    // Floats near 1e12 lie 65536 apart, so a step of 1e6 still moves the walk on, while one below
    // about 32768 would be rounded away.
    placer->spacing = 1e6f;
    LogCapture log;
    placer->Place(0, 0);  // no copies: only the walk's own bound can stop it
    EXPECT_TRUE(log.Contains("stopped after"));
    EXPECT_TRUE(placer->transform().children().empty());
}
}  // namespace
