// Traffic cars on a generated road: lanes, the sensor's braking, the stop after a ram, nothing
// off screen, the wrap at the end; and the remover's trigger, which takes a car knocked off the
// road out of the race.
#include "CarFixture.h"
#include "platform/render/Renderer.h"
#include "race/simulation/CarMath.h"
#include "race/simulation/CatchVolume.h"
#include "race/simulation/NPC.h"
#include "race/simulation/Remover.h"
#include "scenes/Track/TrafficCarTemplate.h"

using namespace Platform;

// Places traffic cars on a generated track and measures them in track terms, as distance along the
// spline and signed offset to the side. The tests then advance the world in fixed steps of 0.02 s,
// so 50 steps are one second.
class TrafficTest : public CarFixture {
protected:
    // A traffic car from the scene's template at distance d, set up for `cruise`, on screen.
    NPC* MakeTraffic(float d, float cruise, bool visible = true) {
        const CurveSample s = spline->GetSampleAtDistance(d);
        GameObject* go = world.Instantiate([] { return Scenes::MakeTrafficCar(); });
        go->transform().SetPosition(s.location + Vector3(0, 0.5f, 0));
        go->transform().SetRotation(Math3D::LookRotation(s.tangent));
        auto* npc = go->GetComponent<NPC>();
        // Visibility is set before Setup and before the first step, so a hidden car is not driven
        // even once.
        npc->renderer->SetVisible(visible);
        npc->Setup(*spline, cruise);
        return npc;
    }
    // Puts the car in a lane with a known speed (Setup draws both).
    static void Lane(NPC& npc, float offset, float cruise) {
        // Call this after MakeTraffic, because Setup would overwrite both values with random ones.
        // InitDist comes last so that it works from the new lane.
        npc.offset = offset;
        npc.speed = cruise;
        npc.InitDist();
    }
    float Lateral(const NPC& npc) const {
        const Vector3 p = npc.transform().position();
        const CurveSample s = spline->GetProjectionSample(p);
        // Signed, so the two lanes differ; the projection drops any height above the road.
        return glm::dot(p - s.location, NPC::Sideways(s));
    }
    float Along(const NPC& npc) const { return spline->GetProjectionSample(npc.transform().position()).distance; }
};

TEST_F(TrafficTest, SetupPicksALaneAndASpeedAroundTheCruise) {
    MakeTrack(20, 0.5f, 0.3f, 5);
    for (int seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        NPC* npc = MakeTraffic(100, 20);
        ASSERT_TRUE(npc->offset == NPC::kLane || npc->offset == -NPC::kLane);
        // The lane decides the speed: around a cruise of 20 the positive lane gets 22.5 to 24.5
        // and the negative one 15.5 to 17.5.
        const float s = npc->offset > 0 ? 1.0f : -1.0f;
        EXPECT_GE(npc->speed, 20 + 3.5f * s - 1);
        EXPECT_LE(npc->speed, 20 + 3.5f * s + 1);
        EXPECT_FLOAT_EQ(npc->body->mass(), 10);
        EXPECT_TRUE(npc->running);
        EXPECT_NEAR(Lateral(*npc), npc->offset, 0.05f);
        EXPECT_FLOAT_EQ(npc->defaultOpts.maxDistance, 10);
        EXPECT_EQ(npc->defaultOpts.interaction, QueryTriggerInteraction::Ignore);
        // Removed at once, since the next seed puts its car at the same distance.
        world.DestroyImmediate(&npc->gameObject());
    }
}

TEST_F(TrafficTest, KeepsItsLaneAlongABendyTrack) {
    MakeTrack(20, 0.6f, 0.3f, 11);
    Random::InitState(1);
    for (const float lane : {NPC::kLane, -NPC::kLane}) {
        NPC* npc = MakeTraffic(60, 18);
        Lane(*npc, lane, 18);
        const float start = Along(*npc);
        float worst = 0;
        for (int i = 0; i < 600; ++i) {
            Steps(1);
            // The first two seconds are left out so that the car can settle into its lane before
            // the worst error is taken.
            if (i > 100) worst = std::max(worst, std::fabs(Lateral(*npc) - lane));
        }
        // Twelve seconds at 18 would cover about 216, so this leaves room for getting up to speed.
        EXPECT_GT(Along(*npc) - start, 120) << "lane " << lane;
        EXPECT_LT(worst, 0.75f) << "lane " << lane;
        EXPECT_NEAR(CarMath::Length(npc->body->velocity()), 18, 3) << "lane " << lane;
        world.DestroyImmediate(&npc->gameObject());
    }
}

TEST_F(TrafficTest, SensorBrakesByItsFactorPerReading) {
    struct Case {
        bool hit;
        // Distance read by the sensor, meaningful when hit is true. The expected speeds follow 10
        // * (1 - 0.2 / (h + 0.1)), not below 0: at 1.9 that is 10 * 0.9 = 9, at 9.9 it is 10 *
        // 0.98 = 9.8.
        float h;
        bool running, grounded;
        float expected;  // from a wanted speed of 10 and a cruise of 20
    };
    const Case cases[] = {
        {true, 0.05f, true, true, 0},                                 // within 0.1: a full stop
        {true, 0.1f, true, true, 0},    {true, 1.9f, true, true, 9},  // 0.2 / 2 = a tenth off
        {true, 9.9f, true, true, 9.8f}, {false, 0, true, true, 11},   // free: a tenth towards the cruise
        {false, 0, true, false, 9},                                   // in the air: towards 0
        {false, 0, false, true, 9},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(NPC::Sensed(10, 20, c.hit, c.h, c.running, c.grounded), c.expected, 1e-4f)
            << c.hit << " " << c.h << " " << c.running << " " << c.grounded;
}

TEST_F(TrafficTest, TwoCarsInOneLaneTheRearOneBrakesForTheFrontOne) {
    MakeTrack(20, 0, 0, 3);
    Random::InitState(2);
    NPC* front = MakeTraffic(80, 10);
    NPC* rear = MakeTraffic(60, 30);
    // Setup may have drawn different lanes, and then the rear car would have nothing to brake for.
    Lane(*front, NPC::kLane, 10);
    Lane(*rear, NPC::kLane, 30);
    float lowest = 1e9f;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        // The cars start 20 apart, which leaves a gap of 16 once 4 is taken off for their length.
        const float gap = Along(*front) - Along(*rear) - 4;  // bumper to bumper
        ASSERT_GT(gap, -0.5f) << "the rear car drove into the front one at step " << i;
        // Speeds count when the cars are close. If the gap never fell below 2, lowest would keep
        // its huge start value and the check after the loop would fail.
        if (gap < 2) lowest = std::min(lowest, rear->_speed);
    }
    // Close up it wants at most the front car's pace; the free front car cruises on.
    EXPECT_LT(lowest, 10);
    EXPECT_GT(front->_speed, 9);
    EXPECT_GT(Along(*rear), 120) << "and it follows";
}

TEST_F(TrafficTest, StopsForASecondWhenStoppedAndSamplesMeanwhile) {
    MakeTrack(20, 0, 0, 3);
    NPC* npc = MakeTraffic(60, 20);
    Lane(*npc, NPC::kLane, 20);
    // Gets the car moving first, so that the stop has something to act on.
    Steps(100);
    ASSERT_GT(npc->_speed, 5);
    npc->Stop();
    EXPECT_FALSE(npc->running);
    // Sampling goes on while the car stands still.
    EXPECT_TRUE(npc->shouldSample);
    // The two waits bracket the one-second stop: still halted after 0.9 s, running again after 1.1
    // s.
    Steps(45);  // 0.9 s
    EXPECT_FALSE(npc->running);
    Steps(10);
    EXPECT_TRUE(npc->running);
}

TEST_F(TrafficTest, ARaceCarRammingItStopsIt) {
    MakeTrack(20, 0, 0, 3);
    NPC* npc = MakeTraffic(70, 5);
    // Offset 0 is the middle of the road, between the two lanes, where the race car drives.
    Lane(*npc, 0, 5);  // in the car's way
    RaceCar* car = MakeCar(40);
    car->Setup(40, 23, 400);
    car->running = true;
    input->gas = true;
    bool stopped = false;
    // Ends at the first stop; waiting longer could miss it, since the traffic car starts running
    // again by itself.
    for (int i = 0; i < 150 && !stopped; ++i) {
        Steps(1);
        stopped = !npc->running;
    }
    ASSERT_TRUE(stopped);
    // Without gas the race car stops pushing, and 60 steps are 1.2 s, longer than the stop lasts.
    input->gas = false;
    Steps(60);
    EXPECT_TRUE(npc->running);
}

TEST_F(TrafficTest, OffScreenItIsLeftToPlainPhysics) {
    MakeTrack(20, 0, 0, 3);
    NPC* npc = MakeTraffic(60, 20, false);
    // A copy, so that it still holds the old distance when it is compared after the steps.
    const CurveSample before = npc->sample;
    Steps(100);
    EXPECT_EQ(npc->_speed, 0);
    EXPECT_EQ(npc->sample.distance, before.distance);
    // The time left equals the full duration, so the countdown has not advanced.
    EXPECT_EQ(npc->shouldSample.left(), npc->shouldSample.duration()) << "not even its countdown runs";
    EXPECT_LT(std::fabs(Along(*npc) - 60), 0.5f);
    // Brought on screen it drives off.
    npc->renderer->SetVisible(true);
    Steps(100);
    EXPECT_GT(Along(*npc) - 60, 10);
}

TEST_F(TrafficTest, WrapsToTheStartInTheLastTenUnits) {
    MakeTrack(5, 0, 0, 3);
    const float length = spline->Length();
    // The car starts 14 before the end and has to cover about 4 to reach the last ten units, well
    // within the two seconds allowed.
    NPC* npc = MakeTraffic(length - 14, 15);
    Lane(*npc, NPC::kLane, 15);
    const Vector3 start = spline->transform().position() + Vector3(0, 2, 2);
    bool wrapped = false;
    for (int i = 0; i < 100 && !wrapped; ++i) {
        Steps(1);
        // Checked after each step, because the car moves on from the start point once it has been
        // put there.
        wrapped = CarMath::Length(npc->transform().position() - start) < 0.5f;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(TrafficTest, ASidewaysKickComesWithEveryPush) {
    MakeTrack(20, 0, 0, 3);
    // Kept off screen so that its own driving adds no velocity; the steps that follow let it
    // settle on the road.
    NPC* npc = MakeTraffic(60, 20, false);
    Steps(30);
    for (int i = 0; i < 8; ++i) {
        const Vector3 v0 = npc->body->velocity();
        const Vector3 right = npc->body->rotation() * Vector3(1, 0, 0);
        // The force passed in is zero, so the whole change in velocity is the kick. It is there
        // without a step in between and measures 1 to 2 along the car's right axis, to either
        // side.
        npc->AddForceAtPosition(Vector3(0, 0, 0), npc->transform().position() + Vector3(5, 5, 5),
                                ForceMode::VelocityChange);
        const float k = glm::dot(npc->body->velocity() - v0, right);
        EXPECT_GE(std::fabs(k), 1 - 1e-3f);
        EXPECT_LE(std::fabs(k), 2 + 1e-3f);
    }
}

TEST_F(TrafficTest, RemoverDestroysItsTargetWhenItsLayerEnters) {
    auto* volume = world.CreateObject("Volume");
    auto* box = volume->AddComponent<BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    auto* remover = volume->AddComponent<Remover>();
    GameObject* target = world.CreateObject("Target");
    remover->removeTarget = target;
    remover->layer = 9;
    // Turns false once the target is destroyed, which a plain pointer could not show.
    Ref<GameObject> watched = target;

    // Lets a ball of the given layer fall from 6 up into the trigger box and gives it 1.2 s to get
    // there.
    auto drop = [&](int layer) {
        auto* go = world.CreateObject("Ball");
        go->layer = layer;
        go->transform().SetPosition({0, 6, 0});
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        go->AddComponent<Rigidbody>();
        Steps(60);
    };
    // The layer that must be ignored goes first, since the target can be destroyed just once.
    drop(3);
    EXPECT_TRUE(watched);
    drop(9);
    EXPECT_FALSE(watched);
}

// A traffic car pushed off the road falls into the catch volume under the track and its own
// remover destroys it; one driving on the road, high or low on the track, stays.
TEST_F(TrafficTest, ACarKnockedOffTheRoadFallsIntoTheCatchVolumeAndIsRemoved) {
    MakeTrack(20, 0.5f, 0.6f, 7);
    Random::InitState(3);
    LayCatchVolume(*spline, Scenes::kOutOfBoundsLayer);
    float lowest = 0, highest = 0;
    for (float d = 0; d < spline->Length(); d += 5) {
        const float y = spline->GetSampleAtDistance(d).location.y;
        if (y < spline->GetSampleAtDistance(lowest).location.y) lowest = d;
        if (y > spline->GetSampleAtDistance(highest).location.y) highest = d;
    }
    Ref<NPC> low = MakeTraffic(lowest, 10), high = MakeTraffic(highest, 10);
    Ref<NPC> off = MakeTraffic(highest, 10, false);
    // Beside the road at its highest point, where nothing holds it up.
    const CurveSample s = spline->GetSampleAtDistance(highest);
    off->body->SetPosition(s.location + NPC::Sideways(s) * 30.0f + Vector3(0, 1, 0));
    Steps(50);
    EXPECT_TRUE(off) << "removed before it reached the volume";
    Steps(400);
    EXPECT_FALSE(off) << "still falling after 9 s";
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}
