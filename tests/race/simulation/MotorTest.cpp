#include <cmath>

#include "CarFixture.h"
#include "platform/ui/Image.h"
#include "race/management/CrashDamage.h"
#include "race/simulation/TrafficBody.h"

using namespace Platform;

namespace {

// A traffic car that records what a ramming race car does to it.
class FakeTraffic : public Behaviour, public TrafficBody {
public:
    bool visible = true;
    int stops = 0;
    Vector3 pushed{0, 0, 0};
    bool isVisible() const override { return visible; }
    void AddForceAtPosition(const Vector3& force, const Vector3&, ForceMode mode) override {
        if (mode == ForceMode::Impulse) pushed += force;
    }
    void Stop() override { ++stops; }
};

class MotorTest : public CarFixture {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        MakeTrack(4, 0, 0, 1);
        car = MakeCar(20, 0.5f);
        car->Setup(40, 23, 400);
        Steps(5);
    }
    // A hit from straight ahead: the other side pushes this car back (-z).
    Collision Hit(Rigidbody* other, Collider* otherCollider, GameObject* otherGo, float closing) {
        Collision c;
        c.rigidbody = other;
        c.collider = otherCollider;
        c.gameObject = otherGo;
        ContactPoint p;
        p.point = car->motor->position() + Vector3(0, 0, 2);
        p.normal = {0, 0, -1};
        c.contacts = {p};
        c.relativeVelocity = {0, 0, -closing};
        return c;
    }
    GameObject* Traffic(FakeTraffic** out) {
        auto* go = world.CreateObject("Traffic");
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(10);
        go->AddComponent<BoxCollider>();
        *out = go->AddComponent<FakeTraffic>();
        return go;
    }
    RaceCar* car = nullptr;
};

// Two cars of equal build: each is pushed by half the power away from the other and brakes for
// power x 0.01 s, its rotation free meanwhile.
TEST_F(MotorTest, EqualCarsBrakeEachOtherForPowerHundredths) {
    RaceCar* other = MakeCar(40, 0.5f);
    other->Setup(40, 23, 400);
    Steps(1);
    Motor& motor = *car->motor;
    const Vector3 v0 = motor.velocity();
    motor.OnCollisionEnter(
        Hit(other->motor->body.get(), other->motor->hitbox.get(), &other->motor->hitbox->gameObject(), 10));
    const float power = 0.8f * 10 + 0.2f;
    EXPECT_FALSE(motor.isRunning);
    EXPECT_FALSE(motor.body->freezeRotation());
    // Impulse power / r (other mass / both masses) on a body of mass 10, back along the normal.
    EXPECT_NEAR(motor.velocity().z - v0.z, -power * 0.5f / 10, 1e-3f);
    // 8.2 hundredths of a second: control returns on the fifth step.
    Steps(4);
    EXPECT_FALSE(motor.isRunning);
    Steps(1);
    EXPECT_TRUE(motor.isRunning);
    EXPECT_TRUE(motor.body->freezeRotation());
}

// The heavier car is hurt less: the weight ratio divides the push and the braking time.
TEST_F(MotorTest, TheWeightRatioDividesPushAndBraking) {
    RaceCar* other = MakeCar(40, 0.5f);
    other->Setup(40, 23, 100);  // a quarter of this car's build
    Steps(1);
    Motor& motor = *car->motor;
    const Vector3 v0 = motor.velocity();
    motor.OnCollisionEnter(
        Hit(other->motor->body.get(), other->motor->hitbox.get(), &other->motor->hitbox->gameObject(), 10));
    EXPECT_NEAR(motor.velocity().z - v0.z, -8.2f / 4 * 0.5f / 10, 1e-3f);
    Steps(1);
    EXPECT_FALSE(motor.isRunning);  // 8.2 / 4 x 0.01 = 0.0205 s
    Steps(1);
    EXPECT_TRUE(motor.isRunning);
}

TEST_F(MotorTest, RammingVisibleTrafficPushesAndStopsIt) {
    FakeTraffic* traffic = nullptr;
    GameObject* go = Traffic(&traffic);
    Motor& motor = *car->motor;
    const Vector3 v0 = motor.velocity();
    motor.OnCollisionEnter(Hit(go->GetComponent<Rigidbody>(), go->GetComponent<BoxCollider>(), go, 5));
    const float power = 0.8f * 5 + 0.2f, r = 400.0f / 5000;
    EXPECT_EQ(traffic->stops, 1);
    EXPECT_NEAR(traffic->pushed.z, power * 30 * r * 0.5f, 1e-4f);
    EXPECT_NEAR(motor.velocity().z - v0.z, -power / r * 0.5f / 10, 1e-3f);
    EXPECT_FALSE(motor.isRunning);
}

TEST_F(MotorTest, WithNitroTheCarPloughsThroughTraffic) {
    FakeTraffic* traffic = nullptr;
    GameObject* go = Traffic(&traffic);
    car->AddNO2(2);
    Motor& motor = *car->motor;
    const Vector3 v0 = motor.velocity();
    motor.OnCollisionEnter(Hit(go->GetComponent<Rigidbody>(), go->GetComponent<BoxCollider>(), go, 5));
    EXPECT_EQ(traffic->stops, 1);
    EXPECT_GT(traffic->pushed.z, 0);
    EXPECT_EQ(motor.velocity(), v0);
    EXPECT_TRUE(motor.isRunning);
}

// Off screen, on the ignored layer or while the motor is braked nothing happens at all.
TEST_F(MotorTest, SomeContactsAreIgnored) {
    FakeTraffic* traffic = nullptr;
    GameObject* go = Traffic(&traffic);
    Motor& motor = *car->motor;
    const Vector3 v0 = motor.velocity();
    traffic->visible = false;
    motor.OnCollisionEnter(Hit(go->GetComponent<Rigidbody>(), go->GetComponent<BoxCollider>(), go, 5));
    traffic->visible = true;
    go->layer = Motor::kIgnoredLayer;
    motor.OnCollisionEnter(Hit(go->GetComponent<Rigidbody>(), go->GetComponent<BoxCollider>(), go, 5));
    go->layer = 0;
    motor.isRunning = false;
    motor.OnCollisionEnter(Hit(go->GetComponent<Rigidbody>(), go->GetComponent<BoxCollider>(), go, 5));
    EXPECT_EQ(traffic->stops, 0);
    EXPECT_EQ(traffic->pushed, Vector3(0));
    EXPECT_EQ(motor.velocity(), v0);
}

// A wall bounces the car back along its normal by (d + 0.05) clamp(4 speed, 100, 400) x its
// bounciness, d the squared share of the heading in the hit; a wall without a material does
// nothing.
TEST_F(MotorTest, WallsBounceByTheirMaterial) {
    auto* wall = world.CreateObject("Wall");
    auto* collider = wall->AddComponent<BoxCollider>();
    Motor& motor = *car->motor;
    Vector3 v0 = motor.velocity();
    motor.OnCollisionEnter(Hit(nullptr, collider, wall, 10));
    EXPECT_EQ(motor.velocity(), v0);

    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 0.5f;
    collider->SetSharedMaterial(bouncy);
    car->Speed = 10;
    v0 = motor.velocity();
    motor.OnCollisionEnter(Hit(nullptr, collider, wall, 10));
    // Head on: d = 1, clamp(40, 100, 400) = 100.
    EXPECT_NEAR(motor.velocity().z - v0.z, -(1 + 0.05f) * 100 * 0.5f / 10, 1e-3f);
    EXPECT_TRUE(motor.isRunning);
}

// The sideways kick of a crash is measured across the car as it points now: a car turned a
// quarter from where it started, hit ahead and to its right by an equal car, is kicked along
// its right by power x (the contact's offset along the right) / 10.
TEST_F(MotorTest, TheCrashKickFollowsTheCarsHeading) {
    RaceCar* other = MakeCar(40, 0.5f);
    other->Setup(40, 23, 400);
    Steps(1);
    const Vector3 up(0, 1, 0);
    const Vector3 heading = glm::normalize(glm::cross(up, car->transform().forward()));  // a quarter right
    car->Align(heading, up);
    car->transform().SetRotation(Math3D::LookRotation(heading, up));
    const Vector3 right = car->transform().right();
    car->Speed = 12;
    car->bounce = Vector3(0);

    Collision c = Hit(other->motor->body.get(), other->motor->hitbox.get(), &other->motor->hitbox->gameObject(), 10);
    c.contacts[0].point = car->motor->body->worldCenterOfMass() + 2.0f * heading + 1.0f * right;
    c.contacts[0].normal = -heading;
    c.relativeVelocity = -10.0f * heading;
    car->motor->OnCollisionEnter(c);

    const float power = 0.8f * 10 + 0.2f;
    // d = 1 (head on): reflect = power x right / 10, eased in by dt x Speed / 24.
    const Vector3 expected = right * (power / 10) * (kStep * 12 / 24);
    EXPECT_LT(glm::distance(car->bounce, expected), 1e-4f);
}

TEST_F(MotorTest, LayersMoveWithTheBody) {
    car->motor->SetLayers(13);
    EXPECT_EQ(car->motor->hitbox->gameObject().layer, 13);
    EXPECT_EQ(car->motor->sphere->gameObject().layer, 13);
    EXPECT_EQ(car->motor->gameObject().layer, 13);
}

// A crash kicks the steering sideways by the reflection along the car's right, more the faster
// the car goes, and the kick fades by a fifth each frame.
TEST_F(MotorTest, ACrashBouncesTheSteering) {
    car->Speed = 12;
    car->bounce = Vector3(0);
    car->Crash({}, 1, Vector3(2, 5, 7));
    const Vector3 right = car->transform().right();
    EXPECT_LT(glm::distance(car->bounce, right * glm::dot(Vector3(2, 5, 7), right) * (kStep * 12 / 24)), 1e-5f);
    const Vector3 b = car->bounce;
    Steps(1);
    EXPECT_LT(glm::distance(car->bounce, 0.8f * b), 1e-4f);
}

}  // namespace

// A hard hit on a wall flashes the damage screen; a scrape below the threshold only sparks.
TEST_F(MotorTest, AHardCrashFlashesTheDamageScreen) {
    using Racer::CrashDamage;
    using Racer::DamageScreen;
    auto* wall = world.CreateObject("Wall");
    auto* collider = wall->AddComponent<BoxCollider>();
    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 1;
    collider->SetSharedMaterial(bouncy);

    auto* flash = world.CreateObject("Damage");
    flash->AddComponent<UI::Image>();
    auto* screen = flash->AddComponent<DamageScreen>();
    auto* damage = world.CreateObject("Crash Damage")->AddComponent<CrashDamage>();
    damage->car = car;
    damage->screen = screen;
    Steps(1);

    const struct {
        float closing;
        bool flashes;
    } cases[] = {{1, false}, {10, true}};
    for (const auto& c : cases) {
        screen->a = 0;
        car->motor->OnCollisionEnter(Hit(nullptr, collider, wall, c.closing));
        EXPECT_EQ(screen->a > 0, c.flashes) << "closing at " << c.closing;
    }
}
