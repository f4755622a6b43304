/*
 * Builds a small drivable world piece by piece and lets a test advance it frame by frame.
 * MakeTrack comes first, because the road, cars and ramps are all placed on the spline it
 * generates. MakeCar then assembles a car and wires its parts together, but leaves calling Setup
 * to the test. From there a test sets the input or the car's fields and calls Steps; fields, ramps
 * and a camera rig are added only where needed.
 */
#pragma once
// A race car on a generated track: the track of TrackFixture with a road strip on layer 8, and
// a bare car (motor, sphere, hitbox, model nodes, four wheels) driven by a settable input.
#include <memory>

#include "TrackFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Meshes.h"
#include "race/simulation/Follower.h"
#include "race/simulation/GroundStrip.h"
#include "race/simulation/Hull.h"
#include "race/simulation/Motor.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/WheelManager.h"

// A test writes steer and gas, and the car reads them through the overrides; the vertical axis and
// the action stay off.
class TestInput : public InputManager {
public:
    float steer = 0;
    bool gas = false;
    float dx() const override { return steer; }
    float dy() const override { return 0; }
    bool action() const override { return false; }
    bool intent() const override { return gas; }
};

class CarFixture : public TrackFixture {
protected:
    static constexpr int kRoad = 8;
    static constexpr int kRamp = 14;
    static constexpr float kStep = 0.02f;  // one physics step per frame

    void SetUp() override {
        TrackFixture::SetUp();
        // Must equal the step that Steps passes to the world, or a frame would no longer hold
        // exactly one physics step.
        world.time().fixedDeltaTime = kStep;
        // Gravity is set by a static call, not on the world, so every test sets it again rather
        // than rely on what an earlier one left.
        Platform::Physics::SetGravity({0, -9.81f, 0});
    }

    // A track, its road, and the road's surface.
    void MakeTrack(int length, float curviness, float steepness, int seed, std::shared_ptr<Surface> surface = nullptr) {
        Generate(length, curviness, steepness, seed);
        auto* go = world.CreateObject("Road");
        go->layer = kRoad;
        road = go->AddComponent<GroundStrip>();
        road->spline = spline;
        // Without a surface each road gets a default one of its own, so changing it in one test
        // cannot affect another.
        road->surface = surface ? surface : std::make_shared<Surface>();
        // Comes last, once the spline and the surface are in place.
        road->Build();
    }

    // A car standing `height` above the track at distance d, facing along it.
    RaceCar* MakeCar(float d, float height = 0.6f) {
        using namespace Platform;
        const CurveSample s = spline->GetSampleAtDistance(d);
        GameObject* root = world.CreateObject("Car");
        // The height is that of the sphere's centre: 0.6 leaves the sphere of radius 0.5 a gap of
        // 0.1 above a flat road, and 0.5 makes it just touch.
        root->transform().SetPosition(s.location + Vector3(0, height, 0));
        root->transform().SetRotation(Math3D::LookRotation(s.tangent));
        auto* car = root->AddComponent<RaceCar>();
        // Switched off while its motor, input and wheels are still missing. Nothing below switches
        // it on again.
        car->SetEnabled(false);

        GameObject* model = GameObject::Create("Model", &root->transform());
        // Lowers the model's origin to the bottom of the sphere, so heights in the model count
        // from the ground: a wheel at 0.32 sits 0.18 below the root.
        model->transform().localPosition = {0, -kRadius, 0};
        GameObject* look = GameObject::Create("Appearance", &model->transform());
        GameObject* frameGo = GameObject::Create("Frame", &look->transform());
        frameGo->AddComponent<Hull>();
        GameObject* wheelsGo = GameObject::Create("Wheels", &look->transform());
        auto* wm = wheelsGo->AddComponent<WheelManager>();
        auto wheel = [&](const char* name, Transform* parent, const Vector3& at) {
            GameObject* w = GameObject::Create(name, parent);
            w->transform().localPosition = at;
            return w->AddComponent<Wheel>();
        };
        GameObject* left = GameObject::Create("LeftShaft", &wheelsGo->transform());
        left->transform().localPosition = {-0.9f, 0.32f, 1.2f};
        GameObject* right = GameObject::Create("RightShaft", &wheelsGo->transform());
        right->transform().localPosition = {0.9f, 0.32f, 1.2f};
        wm->wheelSetup.leftShaft = &left->transform();
        wm->wheelSetup.rightShaft = &right->transform();
        // The front wheels sit at the origin of their shafts and so turn in place with them; the
        // rear ones have no shaft and carry their own offsets.
        wm->wheelSetup.frontLeft = wheel("FL", &left->transform(), {0, 0, 0});
        wm->wheelSetup.frontRight = wheel("FR", &right->transform(), {0, 0, 0});
        wm->wheelSetup.rearLeft = wheel("RL", &wheelsGo->transform(), {-0.9f, 0.32f, -1.2f});
        wm->wheelSetup.rearRight = wheel("RR", &wheelsGo->transform(), {0.9f, 0.32f, -1.2f});

        GameObject* motorGo = GameObject::Create("Motor", &root->transform());
        auto* body = motorGo->AddComponent<Rigidbody>();
        // The motor tests divide impulses by this mass to get the expected change of speed.
        body->SetMass(10);
        // Keeps contacts from tumbling the body; a crash frees the rotation until the motor runs
        // again.
        body->SetFreezeRotation(true);
        body->SetCenterOfMass({0, 0, 0});
        auto slick = std::make_shared<PhysicsMaterial>("Slick");
        slick->dynamicFriction = slick->staticFriction = 0;
        // The smaller friction of the pair counts: against a road of 0.6 that is 0, where an
        // average would leave 0.3.
        slick->frictionCombine = PhysicsMaterial::Combine::Minimum;
        GameObject* sphereGo = GameObject::Create("Sphere", &motorGo->transform());
        auto* sphere = sphereGo->AddComponent<SphereCollider>();
        sphere->SetRadius(kRadius);
        sphere->SetSharedMaterial(slick);
        GameObject* boxGo = GameObject::Create("Hitbox", &motorGo->transform());
        auto* box = boxGo->AddComponent<BoxCollider>();
        box->SetSharedMaterial(slick);
        auto* motor = motorGo->AddComponent<Motor>();
        motor->hitbox = box;
        motor->sphere = sphere;

        // Holds the input of the newest car only. A test with two cars reaches the first one's
        // through that car's own input field.
        input = root->AddComponent<TestInput>();
        car->motor = motor;
        car->input = input;
        car->wheels = wm;
        car->frame = &frameGo->transform();
        car->appearance = &look->transform();
        // Ramps count as ground as well as the road. The layer given to a collider must be in this
        // mask for the car to treat it as ground.
        car->groundLayers = (1 << kRoad) | (1 << kRamp);
        car->track = spline;
        // Full torque up to 0.8, then down to none at 1.
        car->torque = FloatCurve({{0, 1}, {0.8f, 1}, {1, 0}});
        return car;
    }

    // A flat static box on the ground layer with its top at height `top`.
    Platform::GameObject* MakeField(const Platform::Vector3& center, const Platform::Vector3& size, float top = 0) {
        auto* go = world.CreateObject("Field");
        go->layer = kRoad;
        // The y of center is ignored: with top 0 and a size of 2 in y, the box's centre goes to
        // -1.
        go->transform().SetPosition(Platform::Vector3(center.x, top - size.y / 2, center.z));
        go->AddComponent<Platform::BoxCollider>()->SetSize(size);
        return go;
    }

    // A wedge across the road at distance d along the track, rising to `height` over `length`.
    Platform::GameObject* MakeRamp(float d, float length, float height) {
        using namespace Platform;
        const CurveSample s = spline->GetSampleAtDistance(d);
        auto* go = world.CreateObject("Ramp");
        go->layer = kRamp;
        go->transform().SetPosition(s.location);
        // The wedge's profile rises along its local x; the turn by -90 degrees lays that axis
        // along the track, so a car driving forward meets the low edge first.
        go->transform().SetRotation(Math3D::LookRotation(s.tangent) * Math3D::Euler(0, -90, 0));
        auto* mc = go->AddComponent<MeshCollider>();
        mc->SetSharedMesh(Meshes::Extrude({{0, 0}, {length, 0}, {length, height}}, 8));
        // A triangular wedge is already convex, so its hull keeps the exact shape.
        mc->SetConvex(true);
        return go;
    }

    // A camera rig, so the car may be rescued.
    Follower* GiveDolly(RaceCar* car) {
        // The rig gets its own config, so changing it leaves other rigs alone.
        auto* f = world.CreateObject("Dolly")->AddComponent<Follower>();
        f->config = std::make_shared<FollowerConfig>();
        car->dolly = f;
        return f;
    }

    void Steps(int n) {
        // Time passes in steps of 0.02 s: Steps(5) is 0.1 s.
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }

    // Shared by the sphere and the model's drop in MakeCar, which must agree or the wheels leave
    // the ground.
    static constexpr float kRadius = 0.5f;
    GroundStrip* road = nullptr;
    TestInput* input = nullptr;
};
