// The AI driver's parts one at a time on a car standing on a generated track: its smooth step,
// the steering sign, the rubber band's bounds, ghosting, the catch-up jump, nitro and the
// look-ahead's dodge.
#include "CarFixture.h"
#include "race/simulation/AIDriver.h"
#include "race/simulation/CarMath.h"

using namespace Platform;

// Each test puts the driver into a known state by writing its fields, then calls one of its parts
// directly with a chosen frame time. SetUp builds two equal cars, so differences in speed come
// from the tests alone, and Place supplies the position-dependent values that the rubber band, the
// jump and nitro are tested with.
class AIDriverTest : public CarFixture {
protected:
    static constexpr int kGhost = 11, kRegular = 10, kTraffic = 9;
    static constexpr float kDt = 1.0f / 30;

    void SetUp() override {
        CarFixture::SetUp();
        MakeTrack(30, 0, 0, 4);
        length = spline->Length();
        car = MakeCar(40);
        car->Setup(40, 23, 400);
        rival = MakeCar(40);
        rival->Setup(40, 23, 400);
        driver = car->gameObject().AddComponent<AIDriver>();
        driver->track = spline;
        driver->car = car;
        driver->opponent = rival;
        driver->ghostLayer = kGhost;
        driver->regularLayer = kRegular;
        // A bit mask, unlike the two layers above, which are plain indices: 1 << 9 = 512.
        driver->avoid = 1 << kTraffic;
        driver->adjust = {-4, 8};
        // RubberBand scales handling from this base, by 1.2 far behind and 0.95 far ahead, so it
        // is read once Setup is done and before a test runs.
        driver->baseHandling = car->handlingCoefficient;
    }
    // The driver at distance s with the player at s + lead, with the frame's derived values.
    void Place(float s, float lead) {
        driver->sample = spline->GetSampleAtDistance(s);
        // The player is held to the track's ends, so a lead is only kept in full where s + lead
        // lies between 0 and length.
        rival->sample = spline->GetSampleAtDistance(std::clamp(s + lead, 0.0f, length));
        // At s = 0.2 length this is 1 - 0.45^3 = 0.909, the damping behind the expected values of
        // most rubber band checks; it reaches 0 from three quarters of the track on.
        driver->boostDamp = 1 - CarMath::Clamp01(std::pow(CarMath::Clamp01(s / length + 0.25f), 3.0f));
        // Falls from 1 at the start to 0 at a tenth of the track and stays there: at 0.2 length, 1
        // - 2 is clamped to 0.
        driver->end = CarMath::Clamp01(1 - 10 * s / length);
    }
    float length = 0;
    RaceCar* car = nullptr;
    RaceCar* rival = nullptr;
    AIDriver* driver = nullptr;
};

TEST_F(AIDriverTest, DriftIsNearZeroInsideAndNearOneOutside) {
    const struct {
        // The curve is odd, so the negative rows mirror the positive ones with low and high
        // swapped. Half is reached at 0.85, not at 0.5.
        float x, low, high;
    } cases[] = {{0, -1e-6f, 1e-6f},   {0.5f, 0, 0.001f},   {0.85f, 0.49f, 0.51f}, {1, 0.95f, 0.96f},
                 {-1, -0.96f, -0.95f}, {-0.5f, -0.001f, 0}, {3, 0.999f, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_GE(AIDriver::drift(c.x), c.low) << c.x;
        EXPECT_LE(AIDriver::drift(c.x), c.high) << c.x;
    }
}

TEST_F(AIDriverTest, SteersTowardsItsTargetSide) {
    for (const float side : {1.0f, -1.0f}) {
        driver->drive = 0.6f;
        const Vector3 o = car->transform().position();
        // Up x forward points right here: with forward (0, 0, 1) it gives (1, 0, 0).
        const Vector3 right = glm::normalize(glm::cross(Vector3(0, 1, 0), car->forward));
        driver->target = o + 20.0f * car->forward + 5.0f * side * right;
        // Only drive and target are set anew for the second side, so these five calls must also
        // undo any steering to the right left by the first.
        for (int i = 0; i < 5; ++i) driver->Steer(kDt);
        EXPECT_GT(driver->dx() * side, 0.05f) << side;
        EXPECT_LE(std::fabs(driver->dx()), 1);
    }
}

TEST_F(AIDriverTest, RubberBandFarBehindGainsAndFarAheadEasesOff) {
    const float s = 0.2f * length;  // past the first tenth: `end` is 0
    Place(s, 300);
    driver->RubberBand(kDt);
    // One smoothing step from 0 towards the lead (+ 8 boostDamp - 4; equal top speeds).
    EXPECT_NEAR(driver->pDiff, 0.1f * (300 + 8 * driver->boostDamp - 4), 1e-3f);
    for (int i = 0; i < 600; ++i) driver->RubberBand(kDt);
    const float damp = driver->boostDamp;
    // The lead of 300 is beyond the limit, so the smoothed value stops at 200, and at -200 in the
    // second half.
    EXPECT_FLOAT_EQ(driver->pDiff, 200);
    EXPECT_NEAR(driver->boost, 8 * damp, 1e-3f);  // adjust.high x (boostDamp - end)
    EXPECT_NEAR(car->pushFix, 8 * damp, 1e-2f);
    EXPECT_FLOAT_EQ(car->handlingCoefficient, 1.2f * driver->baseHandling);

    Place(s, -300);
    // 200 s of frames against 20 s above: boost has to come down from about 7.27 to -4 x 1.091 =
    // -4.36, and the check allows only 0.001.
    for (int i = 0; i < 6000; ++i) driver->RubberBand(kDt);
    EXPECT_FLOAT_EQ(driver->pDiff, -200);
    EXPECT_NEAR(driver->boost, -4 * (2 - damp), 1e-3f);  // adjust.low x (2 - boostDamp)
    EXPECT_NEAR(car->pushFix, -4 * (2 - damp), 1e-2f);
    EXPECT_FLOAT_EQ(car->handlingCoefficient, 0.95f * driver->baseHandling);
}

TEST_F(AIDriverTest, AFasterPlayerOrItsNitroLowersTheCeiling) {
    const float s = 0.2f * length;
    Place(s, 300);
    rival->speed = car->speed + 10;  // ediff = 2
    rival->SetNo2(5);                // oppBoost climbs by 4 dt per frame to 5
    // At 4/30 per frame oppBoost needs 38 frames to reach 5; the rest let boost settle under the
    // lowered ceiling.
    for (int i = 0; i < 600; ++i) driver->RubberBand(kDt);
    EXPECT_FLOAT_EQ(driver->ediff, 2);
    EXPECT_FLOAT_EQ(driver->oppBoost, 5);
    // The sum is 0.909 - 1.25 - 0.2 = -0.54, so the clamp's lower bound decides: the expected
    // boost is 0, although the player leads by 300.
    const float ceiling = 8 * std::clamp(driver->boostDamp - 0.25f * 5 - 0.1f * 2, 0.0f, driver->boostDamp + 1);
    EXPECT_NEAR(driver->boost, ceiling, 1e-3f);
}

TEST_F(AIDriverTest, GhostLayerWhileTheSmoothedLeadExceedsSixteen) {
    const struct {
        float pDiff;
        // The limit is exclusive, 16 itself staying regular. The last row follows two ghost rows,
        // so it also proves that the layer is put back.
        int layer;
    } cases[] = {{0, kRegular}, {15.9f, kRegular}, {16, kRegular}, {16.1f, kGhost}, {200, kGhost}, {-50, kRegular}};
    for (const auto& c : cases) {
        driver->pDiff = c.pDiff;
        driver->Ghost();
        EXPECT_EQ(car->motor->hitbox->gameObject().layer, c.layer) << c.pDiff;
        EXPECT_EQ(car->motor->sphere->gameObject().layer, c.layer) << c.pDiff;
    }
}

TEST_F(AIDriverTest, FarBehindItJumpsATenthOfTheGapAhead) {
    // Place would cut the gap at the track's end, so the full 400 needs 0.2 length + 400 <=
    // length, a track of at least 500.
    const float s = 0.2f * length, gap = 400;
    Place(s, gap);
    driver->pDiff = 99;  // not beyond 100 + 20 ediff: never
    // Makes the chance 0.3 x 0.909 / 0.25 = 1.09, a certainty. The 50 calls without a jump
    // therefore show the threshold at work, not luck.
    driver->boost = -0.75f;
    for (int i = 0; i < 50; ++i) driver->JumpAhead();
    EXPECT_EQ(driver->jumps, 0);

    driver->pDiff = 150;  // chance 0.3 boostDamp / (1 + boost) > 1: at once
    driver->JumpAhead();
    // An assertion that ends the test, as the landing checks below mean nothing without a jump.
    ASSERT_EQ(driver->jumps, 1);
    const float landed = spline->GetProjectionSample(car->motor->position()).distance;
    // With a gap of 400 the landing lies 40 to 48 ahead of s; the half unit on either side absorbs
    // the projection's error.
    EXPECT_GE(landed, s + 0.1f * gap - 0.5f);
    EXPECT_LE(landed, s + 0.12f * gap + 0.5f);
    EXPECT_NEAR(driver->boost, 8 * driver->boostDamp, 1e-4f);  // adjust.high x (boostDamp - end)
    EXPECT_NEAR(glm::dot(car->forward, spline->GetSampleAtDistance(landed).tangent), 1, 1e-3f);
}

TEST_F(AIDriverTest, NitroOnlyWhenNotBurningHasChargesAndIsBehindOrClose) {
    const struct {
        float no2;
        int count;
        float pDiff;
        bool burns;
    } cases[] = {
        {0, 2, 30, true},   {0, 2, 0, true},   {0, 2, -19, true}, {0, 2, 4.9f, true},
        {0, 2, 5, false},   {0, 2, 20, false}, {0, 2, 12, false}, {0, 2, -20, false},
        {0, 2, -50, false}, {0, 0, 30, false}, {1, 2, 30, false},
    };
    for (const auto& c : cases) {
        Place(0.2f * length, length);  // the player at the end: (myDistance / L)^2 = 1
        // A burn in the previous row has changed both the nitro and the charges, so each row sets
        // them again.
        car->SetNo2(c.no2);
        driver->nitroCount = c.count;
        driver->pDiff = c.pDiff;
        driver->UseNitro(10);  // a long frame: the chance is certain
        EXPECT_EQ(car->no2(), c.burns ? c.no2 + 5 : c.no2) << c.pDiff << " " << c.count << " " << c.no2;
        EXPECT_EQ(driver->nitroCount, c.burns ? c.count - 1 : c.count) << c.pDiff;
    }
}

TEST_F(AIDriverTest, LookAheadSteersAroundWhatItAvoids) {
    Steps(5);
    car->TakeSample(true);
    auto lateralTarget = [&] {
        // Starting from the car's own position keeps the result of an earlier call out of this
        // one.
        driver->target = car->transform().position();
        // The world is not stepped in here, so the car stands still while the target settles over
        // 20 frames.
        for (int i = 0; i < 20; ++i) {
            driver->sample = car->sample;
            driver->end = 0;
            driver->AvoidObstacles(kDt);
        }
        // The signed distance of the target from the track's centre line, measured across the
        // road.
        return glm::dot(driver->target - car->sample.location, car->sample.binormal);
    };
    EXPECT_LT(std::fabs(lateralTarget()), 0.5f) << "a free road: straight on";

    const CurveSample ahead = spline->GetSampleAtDistance(car->sample.distance + 25);
    GameObject* block = world.CreateObject("Block");
    block->layer = kTraffic;
    // The box is 2 high, so raising its centre by 1 rests it on the road.
    block->transform().SetPosition(ahead.location + Vector3(0, 1, 0));
    block->transform().SetRotation(Math3D::LookRotation(ahead.tangent));
    block->AddComponent<BoxCollider>()->SetSize({4, 2, 4});
    // Lets the physics take in the new box before the driver looks for it.
    Steps(1);
    // Must be read before the next lateralTarget, whose AvoidObstacles calls raise it.
    const float drive = driver->drive;
    // Either side will do, hence the absolute value; the box reaches 2 to each side of the centre
    // line.
    EXPECT_GT(std::fabs(lateralTarget()), 1.5f) << "a car ahead: to one side";
    EXPECT_GT(driver->drive, drive) << "a better lane quickens the steering";
}
