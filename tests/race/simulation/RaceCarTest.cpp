#include <cmath>
#include <vector>

#include "CarFixture.h"
#include "platform/render/Camera.h"
#include "race/simulation/CarMath.h"

using namespace Platform;

namespace {

// Heading of a vector in the ground plane, degrees, positive to the right.
float Yaw(const Vector3& v) {
    return std::atan2(v.x, v.z) * Rad2Deg;
}

using RaceCarTest = CarFixture;

// The thrust formula piece by piece: surface boost and traction, push factor, steering side,
// torque over the squared speed ratio, gravity and nitro.
TEST_F(RaceCarTest, ThrustFollowsItsFormula) {
    MakeTrack(2, 0, 0, 1);
    RaceCar* car = MakeCar(20);
    car->Setup(40, 23, 400);
    car->torque = FloatCurve({{0, 1}, {0.5f, 0.5f}, {1, 0}});
    struct Row {
        float boost, traction, push, dx, speed, no2, expected;
    };
    const float g = 9.81f / 20 + 0.1f;
    const std::vector<Row> rows = {
        {0, 1, 1, 0, 0, 0, 40 * g},              // standing start, full torque
        {1, 1, 1, 0, 0, 0, 80 * g},              // a boost factor of 1 doubles the base
        {0, 1, 0.5f, 0, 0, 0, 20 * g},           // half pushed in (just landed)
        {0, 1, 1, 1, 0, 0, 30 * g},              // steering right lowers the thrust
        {0, 1, 1, -1, 0, 0, 50 * g},             // steering left raises it
        {0, 1, 1, 0, 20, 0, 40 * g * 0.75f},     // ratio 0.25 on the curve
        {0, 1, 1, 0, 40, 0, 0},                  // at top speed the torque is gone
        {0, 1, 1, 0, 50, 0, 0},                  // above it too
        {0, 0.5f, 1, 0, 0, 0, 0.875f * 20 * g},  // loose ground: traction twice
        {0, 1, 1, 0, 40, 1, 24},                 // nitro: base held within 8..24
        {0, 1, 1, 0, 40, 5, 1.334f * 24},        // nitro counts up to 1.334
        {0, 0.1f, 1, 0, 40, 1, 8},               // a weak base still gets 8 of nitro
    };
    for (const Row& r : rows) {
        car->surfaceBoost = r.boost;
        car->surfaceTraction = r.traction;
        car->pushFactor = r.push;
        car->Speed = r.speed;
        car->SetNo2(r.no2);
        EXPECT_NEAR(car->Thrust(r.dx), r.expected, 1e-3f)
            << "boost " << r.boost << " traction " << r.traction << " push " << r.push << " dx " << r.dx << " speed "
            << r.speed << " no2 " << r.no2;
    }
    car->pushFix = 10;  // the catch-up boost raises the top the ratio is taken against
    car->surfaceBoost = 0;
    car->surfaceTraction = 1;
    car->pushFactor = 1;
    car->Speed = 25;
    car->SetNo2(0);
    EXPECT_NEAR(car->Thrust(0), 50 * g * 0.75f, 1e-3f);
}

// On a flat straight a car accelerates to where thrust meets the ground drag (0.5) and stays
// there, below its top speed. With the torque falling linearly from 0.8 to 1 of the squared
// ratio, thrust = 0.5905 top 5 (1 - u^2) = 0.5 v gives u = v / top = 0.9189 for every top.
TEST_F(RaceCarTest, AcceleratesToItsTopSpeedAndNoFurther) {
    for (float top : {20.0f, 30.0f, 40.0f}) {
        SCOPED_TRACE(top);
        MakeTrack(8, 0, 0, 1);
        RaceCar* car = MakeCar(20);
        car->Setup(top, 23, 400);
        car->running = true;
        input->gas = true;
        float highest = 0;
        float before = 0;
        for (int i = 0; i < 500; ++i) {
            world.Step(kStep);
            highest = std::max(highest, car->Speed);
            if (i == 449) before = car->Speed;
        }
        EXPECT_LT(highest, top);
        EXPECT_NEAR(car->Speed, 0.9189f * top, 0.01f * top);
        EXPECT_NEAR(car->Speed, before, 0.01f);  // settled
        EXPECT_TRUE(car->grounded());
        EXPECT_NEAR(car->motor->position().x, 0, 0.05f);  // straight ahead
        // The motor first: it is reached through the car, which must still be there.
        world.DestroyImmediate(&car->motor->gameObject());
        world.DestroyImmediate(&car->gameObject());
        world.DestroyImmediate(&road->gameObject());
    }
}

// Not accelerating on the ground: no thrust but full grip, so the car slows by drag alone and
// keeps its heading.
TEST_F(RaceCarTest, CoastingSlowsByDragAndKeepsHeading) {
    MakeTrack(8, 0, 0, 1);
    RaceCar* car = MakeCar(20, 0.5f);
    car->Setup(40, 23, 400);
    car->running = true;
    Steps(10);
    car->motor->body->SetVelocity({0, 0, 20});
    Steps(1);
    const float v0 = car->Speed;
    Steps(50);
    // v *= 1 / (1 + 0.5 dt) per step.
    EXPECT_NEAR(car->Speed, v0 * std::pow(1 / (1 + 0.5f * kStep), 50.0f), 0.05f);
    EXPECT_NEAR(Yaw(car->forward), 0, 0.01f);
}

// The steering rate: dx 57.29 clamp01(dt |v|^2) / 40 degrees per physics step, taken about
// the ground normal, full once dt |v|^2 reaches 1.
TEST_F(RaceCarTest, SteeringTurnsAtTheRateOfItsFormula) {
    EXPECT_NEAR(RaceCar::TurnRate(1, 0.02f, 400), 57.29f / 40, 1e-5f);
    EXPECT_NEAR(RaceCar::TurnRate(-0.5f, 0.02f, 400), -0.5f * 57.29f / 40, 1e-5f);
    EXPECT_NEAR(RaceCar::TurnRate(1, 0.02f, 9), 0.18f * 57.29f / 40, 1e-5f);
    EXPECT_NEAR(RaceCar::TurnRate(1, 0.02f, 0), 0, 1e-7f);

    struct Row {
        float dx, speed;
    };
    for (const Row r : {Row{1, 20}, Row{-1, 20}, Row{0.5f, 20}, Row{1, 3}}) {
        SCOPED_TRACE(testing::Message() << "dx " << r.dx << " speed " << r.speed);
        MakeTrack(2, 0, 0, 1);
        MakeField({0, 0, 100}, {400, 1, 400});
        RaceCar* car = MakeCar(20, 0.5f);
        car->Setup(40, 23, 400);
        car->running = true;
        Steps(25);  // settle: pushed in and gripping
        car->motor->body->SetVelocity({0, 0, r.speed});
        input->steer = r.dx;
        Steps(1);
        float expected = 0, turned = 0;
        for (int i = 0; i < 20; ++i) {
            const float rate = car->turn * car->dragFactor;
            EXPECT_NEAR(car->turn,
                        RaceCar::TurnRate(r.dx, kStep, glm::dot(car->motor->velocity(), car->motor->velocity())),
                        1e-4f);
            const float before = Yaw(car->forward);
            world.Step(kStep);
            expected += rate;
            turned += Math3D::DeltaAngle(before, Yaw(car->forward));
        }
        EXPECT_NEAR(turned, expected, 0.02f * std::fabs(expected) + 0.01f);
        EXPECT_GT(turned * r.dx, 0);  // positive dx turns to the right
        // The motor first: it is reached through the car, which must still be there.
        world.DestroyImmediate(&car->motor->gameObject());
        world.DestroyImmediate(&car->gameObject());
        world.DestroyImmediate(&road->gameObject());
        world.DestroyImmediate(world.Find("Field"));
    }
}

// Grip removes sliding: eight pushes of k/4 against the sideways velocity per step, k = dt
// handling traction surfaceTraction^2 / (top + 1), so the slide shrinks by 1 - 2 k dt a step.
TEST_F(RaceCarTest, GripShrinksASlideByItsFactorPerStep) {
    struct Row {
        float traction, handling, top;
    };
    for (const Row r : {Row{23, 180, 40}, Row{50, 180, 40}, Row{23, 90, 20}}) {
        SCOPED_TRACE(testing::Message() << "traction " << r.traction << " handling " << r.handling);
        MakeTrack(2, 0, 0, 1);
        MakeField({0, 0, 100}, {400, 1, 400});
        RaceCar* car = MakeCar(20, 0.5f);
        car->handlingCoefficient = r.handling;
        car->Setup(r.top, r.traction, 400);
        car->running = true;
        Steps(25);
        car->motor->body->SetVelocity({6, 0, 15});
        Steps(1);
        const float k = kStep * r.handling * r.traction / (r.top + 1);
        const float factor = (1 - 2 * k * kStep) / (1 + 0.5f * kStep);
        for (int i = 0; i < 5; ++i) {
            const float before = glm::dot(car->motor->velocity(), Vector3(1, 0, 0));
            world.Step(kStep);
            const float after = glm::dot(car->motor->velocity(), Vector3(1, 0, 0));
            EXPECT_NEAR(after / before, factor, 0.004f);
        }
        // The motor first: it is reached through the car, which must still be there.
        world.DestroyImmediate(&car->motor->gameObject());
        world.DestroyImmediate(&car->gameObject());
        world.DestroyImmediate(&road->gameObject());
        world.DestroyImmediate(world.Find("Field"));
    }
}

// A steering that aims at the road 20 ahead: enough to show the grip holds the car to the
// bends of a curvy track at full throttle.
class Pilot : public Behaviour {
public:
    RaceCar* car = nullptr;
    TestInput* input = nullptr;
    void Update() override {
        const Spline& s = *car->track;
        const float d = std::min(car->sample.distance + 20, s.Length());
        const Vector3 aim = s.GetSampleAtDistance(d).location - car->transform().position();
        input->steer = std::clamp(Math3D::DeltaAngle(Yaw(car->forward), Yaw(aim)) / 10, -1.0f, 1.0f);
    }
};

TEST_F(RaceCarTest, GripKeepsItOnTheBendsOfACurvyTrack) {
    MakeTrack(12, 1, 0, 7);
    RaceCar* car = MakeCar(20, 0.5f);
    car->Setup(30, 23, 400);
    car->running = true;
    input->gas = true;
    auto* pilot = car->gameObject().AddComponent<Pilot>();
    pilot->car = car;
    pilot->input = input;
    float widest = 0, fastest = 0;
    const float end = spline->Length() - 620;  // the long straight run-out is not a bend
    int steps = 0;
    while (car->sample.distance < end && steps < 3000) {
        world.Step(kStep);
        ++steps;
        const Vector3 off = car->motor->position() - car->sample.location;
        widest = std::max(widest, std::fabs(glm::dot(off, car->sample.binormal)));
        fastest = std::max(fastest, car->Speed);
    }
    EXPECT_GE(car->sample.distance, end);
    EXPECT_GT(steps, 500);
    EXPECT_LT(widest, 5.0f);  // the road is 6 either side of the centre line
    EXPECT_GT(fastest, 0.8f * 30);
    EXPECT_TRUE(car->grounded());
}

// At rest the body's sway settles to no offset and no tilt; under acceleration it leans back.
TEST_F(RaceCarTest, SuspensionSettles) {
    MakeTrack(8, 0, 0, 1);
    RaceCar* car = MakeCar(20, 0.5f);
    car->Setup(40, 23, 400);
    car->frame->localPosition = {0.3f, 0.2f, -0.3f};
    car->frame->localRotation = Math3D::Euler(15, 10, -20);
    Steps(150);
    EXPECT_LT(glm::length(car->frame->localPosition), 0.01f);
    EXPECT_LT(Math3D::Angle(car->frame->localRotation, Math3D::Identity()), 0.5f);

    car->running = true;
    input->gas = true;
    Steps(10);
    EXPECT_LT(car->frame->localPosition.z, -0.05f);  // thrown back by the thrust
    Steps(400);                                      // at top speed nothing accelerates any more
    EXPECT_LT(glm::length(car->frame->localPosition), 0.02f);
}

// A car stuck off the road with its nose against the ground is put back 2 above its track
// sample, upright, along the track, without control for 0.5 s.
TEST_F(RaceCarTest, StuckOffTheRoadIsRescuedOntoTheTrack) {
    MakeTrack(4, 0, 0, 1);
    MakeField({30, 0, 60}, {30, 1, 100});
    auto* wall = MakeField({30, 0, 64}, {10, 6, 1}, 3);
    (void)wall;
    RaceCar* car = MakeCar(20);
    car->transform().SetPosition({30, 0.6f, 60});
    Follower* dolly = GiveDolly(car);
    car->Setup(40, 23, 400);
    car->running = true;
    dolly->positionOffset = {1, 3, 2};
    int step = 0;
    while (car->rescues == 0 && step < 60) {
        world.Step(kStep);
        ++step;
    }
    ASSERT_EQ(car->rescues, 1);
    EXPECT_NEAR(step * kStep, 0.67f, 0.05f);
    EXPECT_FALSE(car->running);
    const Vector3 p = car->motor->position();
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.y, 2, 0.05f);
    EXPECT_EQ(car->surface, Vector3(0, 1, 0));
    EXPECT_NEAR(glm::dot(car->forward, car->sample.tangent), 1, 1e-5f);
    EXPECT_EQ(dolly->positionOffset, Vector3(0));
    Steps(20);
    EXPECT_FALSE(car->running);
    Steps(10);
    EXPECT_TRUE(car->running);
    EXPECT_EQ(car->rescues, 1);
}

// A car lying on its back that has not moved is rescued too; a car without a camera rig, or a
// car moving freely, never is.
TEST_F(RaceCarTest, RescueNeedsARigAndAStuckCar) {
    MakeTrack(4, 0, 0, 1);
    RaceCar* car = MakeCar(20, 0.5f);
    car->Setup(40, 23, 400);
    car->running = true;
    input->gas = true;
    Steps(100);
    EXPECT_EQ(car->rescues, 0);  // no rig
    GiveDolly(car);
    Steps(100);
    EXPECT_EQ(car->rescues, 0);  // driving
    input->gas = false;
    car->motor->body->SetVelocity(Vector3(0));
    car->avgPos = car->motor->position();
    car->transform().SetRotation(Math3D::Euler(0, 0, 180));
    const Vector3 before = car->avgPos;
    car->Rescue();
    EXPECT_EQ(car->rescues, 1);
    EXPECT_NEAR(car->motor->position().y, 2, 0.05f);
    // The smoothed position moves towards where the car was put, not where it lay.
    EXPECT_LT(glm::distance(car->avgPos, CarMath::Lerp(before, car->motor->position(), 0.8f)), 1e-4f);
}

// A car that fell through or off the road is still falling when the check comes: moving far,
// facing nothing, right side up. It is put back all the same.
TEST_F(RaceCarTest, ACarThatFellBelowTheRoadIsRescued) {
    MakeTrack(4, 0, 0, 1);
    RaceCar* car = MakeCar(20, 0.5f);
    GiveDolly(car);
    car->Setup(40, 23, 400);
    car->running = true;
    Steps(30);
    ASSERT_EQ(car->rescues, 0);
    const Vector3 road = car->motor->position();
    car->motor->body->SetPosition(road - Vector3(0, 40, 0));
    car->transform().SetPosition(road - Vector3(0, 40, 0));
    car->motor->body->SetVelocity(Vector3(0, -30, 0));
    car->avgPos = road;  // it moved a long way since the last check
    car->Rescue();
    EXPECT_EQ(car->rescues, 1);
    EXPECT_NEAR(car->motor->position().y, car->sample.location.y + 2, 0.05f);
}

// Over a ramp the car leaves the ground, flies, and lands upright on the road, still driving.
TEST_F(RaceCarTest, ARampJumpLands) {
    MakeTrack(8, 0, 0, 1);
    MakeRamp(120, 6, 1.4f);
    RaceCar* car = MakeCar(20, 0.5f);
    GiveDolly(car);
    car->Setup(30, 23, 400);
    car->running = true;
    input->gas = true;
    int airborne = 0;
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 400 && !landed; ++i) {
        world.Step(kStep);
        highest = std::max(highest, car->motor->position().y);
        if (!car->grounded() && car->motor->position().z > 120) ++airborne;
        landed = airborne > 10 && car->grounded() && car->motor->position().y < 0.7f;
    }
    ASSERT_TRUE(landed);
    EXPECT_GT(highest, 1.5f);
    Steps(50);
    EXPECT_TRUE(car->grounded());
    EXPECT_GT(glm::dot(CarMath::Normalise(car->surface), Vector3(0, 1, 0)), 0.99f);
    EXPECT_GT(glm::dot(car->transform().up(), Vector3(0, 1, 0)), 0.99f);
    EXPECT_NEAR(car->motor->position().x, 0, 1.0f);
    EXPECT_GT(car->Speed, 20);
    EXPECT_EQ(car->rescues, 0);
}

// Nitro: stored never below zero, added only in positive amounts, burnt by the frame time;
// while it burns the car accelerates without being asked.
TEST_F(RaceCarTest, NitroIsStoredAddedAndBurnt) {
    MakeTrack(4, 0, 0, 1);
    RaceCar* car = MakeCar(20, 0.5f);
    car->Setup(40, 23, 400);
    car->SetNo2(-3);
    EXPECT_EQ(car->no2(), 0);
    car->AddNO2(-2);
    EXPECT_EQ(car->no2(), 0);
    car->AddNO2(1);
    EXPECT_TRUE(car->accelerate());
    Steps(10);
    EXPECT_NEAR(car->no2(), 0.8f, 1e-4f);
    Steps(36);
    EXPECT_FALSE(car->accelerate());  // 0.08 left: below 0.1
    Steps(10);
    EXPECT_EQ(car->no2(), 0);
}

// The ground decides the drag: 0.5 on the ground, 0.05 in the air.
TEST_F(RaceCarTest, GroundContactSetsTheBodyDrag) {
    MakeTrack(4, 0, 0, 1);
    RaceCar* car = MakeCar(20, 3);
    car->Setup(40, 23, 400);
    Steps(2);
    EXPECT_FALSE(car->grounded());
    EXPECT_FLOAT_EQ(car->motor->body->drag, 0.05f);
    EXPECT_FLOAT_EQ(car->surfaceTraction, 0.1f);
    EXPECT_FLOAT_EQ(car->surfaceBoost, 0.25f);
    Steps(60);
    EXPECT_TRUE(car->grounded());
    EXPECT_FLOAT_EQ(car->motor->body->drag, 0.5f);
    EXPECT_EQ(car->curve, road->segments().empty() ? nullptr : car->touch.curve);
    EXPECT_TRUE(car->touch.curve);
}

// A top speed or build that is not a positive number is refused with an error; the car keeps
// numbers in its state.
TEST_F(RaceCarTest, SetupRefusesValuesThatWouldBreakTheFormulas) {
    MakeTrack(4, 0, 0, 1);
    RaceCar* car = MakeCar(20, 0.5f);
    LogCapture log;
    car->Setup(0, std::nanf(""), -3);
    EXPECT_EQ(car->speed, 1);
    EXPECT_EQ(car->traction, 4);
    EXPECT_EQ(car->build, 4);
    EXPECT_TRUE(log.Contains("Car Setup: top speed"));
    car->running = true;
    input->gas = true;
    input->steer = 1;
    Steps(50);
    EXPECT_TRUE(std::isfinite(car->Speed));
    EXPECT_TRUE(std::isfinite(car->forward.x));
    EXPECT_TRUE(std::isfinite(car->appearance->localRotation.w));
}

// The camera offsets the car writes into its rig: sideways by the eased turn, up by 3 plus the
// vertical speed's share, back by the nitro and the turn; and the field of view that widens with
// nitro at speed.
TEST_F(RaceCarTest, CameraOffsetsAndFieldOfViewFollowTheirFormulas) {
    MakeTrack(4, 0, 0, 1);
    RaceCar* car = MakeCar(20, 0.5f);
    Follower* dolly = GiveDolly(car);
    auto* camGo = world.CreateObject("Camera");
    car->cam = camGo->AddComponent<Camera>();
    car->cam->fieldOfView = 50;
    car->looker = &world.CreateObject("Looker")->transform();
    car->Setup(40, 23, 400);
    Steps(20);
    ASSERT_TRUE(car->grounded());
    car->motor->body->SetVelocity({0, 2, 20});
    car->Speed = 20;
    car->turn = 10;
    car->turnOffset = 1;
    car->SetNo2(1.5f);
    car->surfaceTraction = 1;
    car->UpdateDolly();
    // Outside a frame the delta time of the last frame counts: 0.02.
    const float turnOffset = 1 + (10 * 0.48f - 1) * (10.0f / 48 + 0.05f);
    const float c = 0.2f * 2, f = 1.5f * 0.4f;
    EXPECT_NEAR(car->turnOffset, turnOffset, 1e-4f);
    EXPECT_LT(
        glm::distance(dolly->positionOffset, Vector3(turnOffset, c + 3, -c + 3 * f + turnOffset + 2 * kStep * 20)),
        1e-3f);
    EXPECT_LT(glm::distance(dolly->rotationOffset, 30 * turnOffset * car->transform().right() - Vector3(0, c, 0)),
              1e-3f);

    car->cam->fieldOfView = 50;
    car->FixCamera();
    EXPECT_NEAR(car->cam->fieldOfView, 50 + (50 + std::min(8 * 1.5f * 1.5f, 50.0f) * 0.4f - 50) * 0.08f, 1e-4f);
}

// How hard the tyres drag, for the effects: traction^10 x (sideways slide 2 / top + 8 x the
// load into the ground + top x push^4 / (speed^2 dt + 1)).
TEST_F(RaceCarTest, DraggingFollowsItsFormula) {
    MakeTrack(4, 0, 0, 1);
    RaceCar* car = MakeCar(20, 0.5f);
    car->Setup(40, 23, 400);
    car->appearance->localRotation = Math3D::Identity();
    car->transform().SetRotation(Math3D::Identity());
    car->surface = {0, 1, 0};
    car->forward = {0, 0, 1};
    car->accel = {0, 0.3f, 0.5f};
    car->Speed = 10;
    car->surfaceTraction = 1;
    const Vector3 g(0, -9.81f, 0);
    const float load = 8 * std::max(0.3f - 0.02f * 9.81f, 0.0f);
    const float push = 40 * std::pow(0.5f, 4.0f) / (100 * 0.02f + 1);
    EXPECT_NEAR(car->Dragging(0.02f, {3, 0, 10}, g), 3 * 2 / 40.0f + load + push, 1e-4f);
    car->surfaceTraction = 0.5f;
    EXPECT_NEAR(car->Dragging(0.02f, {3, 0, 10}, g), std::pow(0.5f, 10.0f) * (3 * 2 / 40.0f + load + push), 1e-6f);
}

TEST(CarMathTest, VectorSlerpTurnsTheDirectionAndBlendsTheLength) {
    const Vector3 a(2, 0, 0), b(0, 0, 4);
    const Vector3 half = CarMath::Slerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 3, 1e-5f);
    EXPECT_NEAR(Math3D::Angle(half, a), 45, 1e-3f);
    EXPECT_LT(glm::distance(CarMath::Slerp(a, b, 1), b), 1e-5f);
    EXPECT_EQ(CarMath::Slerp(Vector3(0), b, 0.25f), Vector3(0, 0, 1));
    EXPECT_EQ(CarMath::Normalise(Vector3(0, 0.000001f, 0)), Vector3(0));
    EXPECT_EQ(CarMath::RemoveAlong(Vector3(1, 2, 3), Vector3(0)), Vector3(1, 2, 3));
    EXPECT_EQ(CarMath::RemoveAlong(Vector3(1, 2, 3), Vector3(0, 2, 0)), Vector3(1, 0, 3));
}

}  // namespace
