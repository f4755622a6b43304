#include <cmath>

#include "CarFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "race/simulation/Engine.h"
#include "race/simulation/VFXManager.h"

using namespace Platform;

namespace {

// A vehicle with set values, for the parts.
class FakeVehicle : public Vehicle {
public:
    Vector3 Acceleration() const override { return Vector3(0); }
    void Suspend(float front, float rear) override { suspended = {front, rear}; }
    Vector2 suspended{0, 0};
};

using WheelsTest = CarFixture;

// dt ((speed + 50 displacement.z) / mean radius) 57.29578 0.67 degrees per frame, about x in the
// wheel's parent frame.
TEST_F(WheelsTest, WheelsSpinByTheirFormula) {
    struct Row {
        float dt, speed, dz, front, rear;
    };
    for (const Row r : {Row{0.02f, 10, 0, 0.325f, 0.325f}, Row{1.0f / 30, 20, 0.01f, 0.3f, 0.5f},
                        Row{0.02f, 0, -0.02f, 0.4f, 0.4f}}) {
        const float expected = r.dt * ((r.speed + 50 * r.dz) / ((r.front + r.rear) / 2)) * 57.29578f * 0.67f;
        EXPECT_NEAR(WheelManager::SpinAngle(r.dt, r.speed, r.dz, r.front, r.rear), expected, 1e-4f);
    }
    MakeTrack(2, 0, 0, 1);
    RaceCar* car = MakeCar(20);
    WheelManager& wm = *car->wheels;
    auto* v = world.CreateObject("Vehicle")->AddComponent<FakeVehicle>();
    v->Speed = 6;
    wm.gameObject().layer = 12;
    wm.Run(v);  // outside a frame the delta time is 0: nothing turns
    Wheel* rl = wm.All()[2];
    EXPECT_EQ(rl->gameObject().layer, 12);
    const Quaternion before = rl->transform().localRotation;
    world.Step(kStep);
    wm.Run(v);  // the last frame's delta time
    const float angle = WheelManager::SpinAngle(kStep, 6, 0, 0.325f, 0.325f);
    EXPECT_NEAR(Math3D::Angle(before, rl->transform().localRotation), angle, 1e-2f);
}

TEST_F(WheelsTest, RadiiAreSetOnCreationAndFitTheBodyWhenMounted) {
    auto* go = world.CreateObject("Wheels");
    go->SetActive(false);
    auto* wm = go->AddComponent<WheelManager>();
    Wheel* w[4];
    for (int i = 0; i < 4; ++i) w[i] = GameObject::Create("W", &go->transform())->AddComponent<Wheel>();
    wm->wheelSetup.frontLeft = w[0];
    wm->wheelSetup.frontRight = w[1];
    wm->wheelSetup.rearLeft = w[2];
    wm->wheelSetup.rearRight = w[3];
    wm->frontRadius = 0.3f;
    wm->rearRadius = 0.5f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(w[0]->radius, 0.3f);
    EXPECT_FLOAT_EQ(w[1]->radius, 0.3f);
    EXPECT_FLOAT_EQ(w[3]->radius, 0.5f);
    auto* v = world.CreateObject("Vehicle")->AddComponent<FakeVehicle>();
    wm->OnApply(v);
    EXPECT_EQ(v->suspended, Vector2(0.3f, 0.5f));

    // The race car lifts and pitches its first child: (0, max(mean - 0.32, 0), 0) and
    // asin((rear - front) 0.25) about x.
    MakeTrack(2, 0, 0, 1);
    RaceCar* car = MakeCar(20);
    Transform* first = car->transform().GetChild(0);
    const Vector3 p = first->localPosition;
    car->Suspend(0.3f, 0.5f);
    EXPECT_NEAR(first->localPosition.y - p.y, 0.08f, 1e-5f);
    EXPECT_NEAR(Math3D::Angle(first->localRotation, Math3D::Identity()), std::asin(0.05f) * Rad2Deg, 1e-3f);
    car->Suspend(0.3f, 0.3f);
    EXPECT_NEAR(first->localPosition.y - p.y, 0.08f, 1e-5f);  // small wheels lift nothing
}

TEST_F(WheelsTest, FrontPivotsSteerFastForRealInputAndSlowForTinyOnes) {
    MakeTrack(2, 0, 0, 1);
    RaceCar* car = MakeCar(20);
    WheelManager& wm = *car->wheels;
    wm.Turn(90);  // held at 60, half way there
    EXPECT_NEAR(wm.wheelSetup.leftShaft->localEulerAngles().y, 30, 1e-3f);
    wm.Turn(0.4f);  // a tiny amount creeps back at 0.01
    EXPECT_NEAR(wm.wheelSetup.rightShaft->localEulerAngles().y, 30 + (0.4f - 30) * 0.01f, 2e-2f);
}

TEST_F(WheelsTest, EngineScalesItsExhaustFromTheAuthoredValues) {
    auto* go = world.CreateObject("Engine");
    auto* engine = go->AddComponent<Engine>();
    auto* v = world.CreateObject("Vehicle")->AddComponent<FakeVehicle>();
    v->Boost = 4;
    v->Speed = 10;
    engine->Run(v);  // no exhaust: nothing, and nothing thrown

    auto* exhaust = GameObject::Create("Exhaust", &go->transform())->AddComponent<ParticleSystem>();
    exhaust->emission.rateOverTime = 10;
    exhaust->emission.rateOverDistance = 2;
    exhaust->main.startSpeed = MinMaxCurve(1, 3);
    exhaust->forceOverLifetime.z = MinMaxCurve(-1, 1);
    engine->exhaust = exhaust;
    engine->KickStart();
    for (int i = 0; i < 3; ++i) engine->Run(v);  // repeated runs never accumulate
    const float a = 2;                           // half the boost
    EXPECT_FLOAT_EQ(exhaust->emission.rateOverTime.max, 10 + a * 0.5f);
    EXPECT_FLOAT_EQ(exhaust->emission.rateOverDistance.max, 2 + a * 0.5f);
    EXPECT_FLOAT_EQ(exhaust->main.startSpeed.min, 1 + a * 0.1f);
    EXPECT_FLOAT_EQ(exhaust->main.startSpeed.max, 3 + a * 0.1f);
    EXPECT_FLOAT_EQ(exhaust->forceOverLifetime.z.min, -1 - (a + 10) * 0.5f);
    EXPECT_FLOAT_EQ(exhaust->forceOverLifetime.z.max, 1 - (a + 10) * 0.5f);
}

TEST_F(WheelsTest, EffectRatesFollowTheGround) {
    Surface sand;
    sand.tractionFactor = 0.5f;
    EXPECT_NEAR(VFXManager::SmokeRate(0.25f, nullptr), 0, 1e-6f);
    EXPECT_NEAR(VFXManager::SmokeRate(1.25f, nullptr), 16, 1e-5f);
    EXPECT_NEAR(VFXManager::SmokeRate(9, nullptr), 32, 1e-5f);  // held at 4 under the root
    EXPECT_NEAR(VFXManager::SmokeRate(1.25f, &sand), 16 + 32 * 0.875f, 1e-4f);
    EXPECT_EQ(VFXManager::SplatRate(3, nullptr), 0);  // no splat without a surface
    EXPECT_NEAR(VFXManager::SplatRate(0.5f, &sand), 6 * 0.875f, 1e-5f);
    EXPECT_NEAR(VFXManager::SplatRate(2, &sand), 12 * 0.875f, 1e-5f);
    // 5 x round(power - 0.1), halves to even.
    EXPECT_EQ(VFXManager::SparkCount(0.5f), 0);
    EXPECT_EQ(VFXManager::SparkCount(0.6f), 0);
    EXPECT_EQ(VFXManager::SparkCount(1.7f), 10);
    EXPECT_EQ(VFXManager::SparkCount(2.6f), 10);
    EXPECT_EQ(VFXManager::SparkCount(3.6f), 20);
}

// A driving car's effects: smoke and splat while touching, the trails under the wheels while
// dragging hard, the flame while nitro burns; sparks play at the contact even for a count of 0.
TEST_F(WheelsTest, EffectsFollowTheCar) {
    auto sand = std::make_shared<Surface>();
    sand->tractionFactor = 0.6f;
    sand->dustColor = {0.9f, 0.8f, 0.3f, 1};
    MakeTrack(4, 0, 0, 1, sand);
    RaceCar* car = MakeCar(20, 0.5f);
    auto* vfxGo = GameObject::Create("Effects", &car->transform());
    auto* vfx = vfxGo->AddComponent<VFXManager>();
    auto system = [&](const char* name) {
        return GameObject::Create(name, &vfxGo->transform())->AddComponent<ParticleSystem>();
    };
    vfx->smoke = system("Smoke");
    vfx->splat = system("Splat");
    vfx->boost = system("Boost");
    vfx->sparks = system("Sparks");
    for (auto& t : vfx->trails) t = GameObject::Create("Trail", &car->transform())->AddComponent<TrailRenderer>();
    car->vfx = vfx;
    car->Setup(40, 23, 400);
    Steps(10);
    EXPECT_TRUE(vfx->smoke->emission.enabled);
    EXPECT_TRUE(vfx->splat->emission.enabled);
    EXPECT_EQ(vfx->smoke->main.startColor.color(), sand->dustColor);
    EXPECT_FALSE(vfx->boost->emission.enabled);
    EXPECT_FALSE(vfx->trails[0]->emitting);  // not running
    // The trail lies on the road under its wheel, 0.085 wide for a 0.325 wheel.
    EXPECT_NEAR(vfx->trails[2]->transform().position().y, 0.05f, 0.02f);
    EXPECT_NEAR(vfx->trails[2]->widthMultiplier, 0.085f, 1e-5f);
    car->AddNO2(2);
    Steps(1);
    EXPECT_TRUE(vfx->boost->emission.enabled);
    EXPECT_NEAR(vfx->boost->emission.rateOverDistance.max, 8 * car->no2(), 0.2f);

    ContactPoint c;
    c.point = {1, 2, 3};
    c.normal = {0, 0, -1};
    vfx->Sparks({c}, 0.5f);
    EXPECT_EQ(vfx->sparks->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(vfx->sparks->emission.GetBurst(0).count, 0);
    EXPECT_TRUE(vfx->sparks->isEmitting());
}

}  // namespace
