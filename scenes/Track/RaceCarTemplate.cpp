/*
 * Assembles a race car and its chase camera in code. MakeRaceCar puts a visual model with three
 * part mounts beside a physics body, and wires the effects, sounds and builder to one RaceCar
 * component, which it leaves disabled. PaintBody recolours the renderers found under the body
 * mount, so it has an effect only once the parts are there. MakeChaseCamera needs the looker node
 * that MakeRaceCar creates, and stores the rig, the camera and the finish settings back in the
 * car.
 */
#include "scenes/Track/RaceCarTemplate.h"

#include <memory>

#include "audio/CollisionSound.h"
#include "audio/EngineSound.h"
#include "audio/NitroSound.h"
#include "merge/CarBuilder.h"
#include "merge/Mount.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "race/simulation/CameraAdditionalSettings.h"
#include "race/simulation/Follower.h"
#include "race/simulation/Inertia.h"
#include "race/simulation/Motor.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/VFXManager.h"
#include "scenes/Track/RaceParts.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

// Used for both the collider and the model's drop, so a change here keeps the wheels' ground plane
// at the bottom of the sphere.
constexpr float kSphereRadius = 0.5f;

// The three part catalogues, fetched by the member initialisers when the struct is constructed.
// MakeRaceCar asks the world for it instead of making one itself.
struct Catalogues {
    UpgradePtr engine = RaceCatalogue(UpgradeType::Engine);
    UpgradePtr wheels = RaceCatalogue(UpgradeType::Wheels);
    UpgradePtr body = RaceCatalogue(UpgradeType::Body);
};

// The mount's own object is also its container, so parts put in the container move with whatever
// `parent` is. No part is created here.
Mount* MakeMount(const char* name, Transform* parent, const UpgradePtr& config, RaceCar* car) {
    GameObject* go = GameObject::Create(name, parent);
    auto* m = go->AddComponent<Mount>();
    m->config = config;
    m->container = &go->transform();
    m->car = car;
    m->animated = false;
    return m;
}

// Makes an effect that emits nothing yet: both rates are zero and emission is off, so whoever
// drives it must turn it on. `life` and `size` are upper ends, with the lower ends at 60 percent:
// smoke with a life of 1.2 lasts from 0.72 to 1.2 s. Particles stay in world space, so they are
// left behind as the car drives on.
ParticleSystem* Effect(const char* name, Transform* parent, const Color& a, const Color& b, float life, float size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.startLifetime = {life * 0.6f, life};
    ps->main.startSpeed = {0.5f, 1.5f};
    ps->main.startSize = {size * 0.6f, size};
    ps->main.startColor = {a, b};
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.rateOverDistance = 0;
    ps->emission.enabled = false;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.endScale = 2;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.endColor = Color(1, 1, 1, 0);
    return ps;
}

VFXManager* MakeEffects(GameObject& root) {
    GameObject* go = GameObject::Create("Effects", &root.transform());
    auto* vfx = go->AddComponent<VFXManager>();
    vfx->smoke = Effect("Smoke", &go->transform(), {0.85f, 0.85f, 0.85f, 0.5f}, {0.7f, 0.7f, 0.7f, 0.3f}, 1.2f, 0.9f);
    vfx->smoke->transform().localPosition = {0, 0.1f, -1.6f};
    vfx->splat = Effect("Splat", &go->transform(), {0.45f, 0.35f, 0.2f, 0.9f}, {0.35f, 0.3f, 0.2f, 0.8f}, 0.6f, 0.35f);
    vfx->splat->transform().localPosition = {0, 0.05f, -1.5f};
    vfx->splat->main.gravityModifier = 1;
    vfx->boost = Effect("Nitro", &go->transform(), {1, 0.85f, 0.3f, 1}, {1, 0.35f, 0.1f, 0.9f}, 0.25f, 0.5f);
    vfx->boost->transform().localPosition = {0, 0.55f, -2.0f};
    // Half a turn about the vertical makes the flame shoot backwards, away from the tail.
    vfx->boost->transform().localRotation = Math3D::Euler(0, 180, 0);
    vfx->boost->main.startSpeed = {4, 6};
    vfx->boost->shape.angle = 6;
    vfx->boost->shape.radius = 0.1f;
    vfx->sparks = Effect("Sparks", &go->transform(), {1, 0.95f, 0.5f, 1}, {1, 0.6f, 0.1f, 1}, 0.4f, 0.12f);
    vfx->sparks->main.loop = false;
    vfx->sparks->main.duration = 0.1f;
    vfx->sparks->main.startSpeed = {4, 9};
    vfx->sparks->main.gravityModifier = 1;
    vfx->sparks->main.playOnAwake = false;
    // Unlike the other effects, the sparks have emission on from the start. What keeps them quiet
    // is `playOnAwake` being off, and without looping each play gives one short burst.
    vfx->sparks->emission.enabled = true;
    vfx->sparks->emission.SetBurst(0, {0, 0, 1, 0.01f, 1});
    vfx->sparks->shape.angle = 40;
    // Taken by reference because each new renderer is stored in the manager's own slot; with a
    // copy the slots would stay unset.
    for (auto& trail : vfx->trails) {
        auto* t = GameObject::Create("Trail", &root.transform())->AddComponent<TrailRenderer>();
        t->time = 1.5f;
        t->startWidth = t->endWidth = 1;
        t->startColor = {0.08f, 0.08f, 0.08f, 0.7f};
        t->endColor = {0.08f, 0.08f, 0.08f, 0};
        t->emitting = false;
        trail = t;
    }
    return vfx;
}

}  // namespace

GameObject* MakeRaceCar(const RaceCarLook& look) {
    const Catalogues& parts = World::Current().Get<Catalogues>();
    GameObject* root = GameObject::Create("RaceCar");
    auto* car = root->AddComponent<RaceCar>();
    // Disabled straight after being added, before its fields are filled in, so the component does
    // not run half wired.
    car->SetEnabled(false);
    // A bit mask, not a layer number: layers 8 and 14 give 256 + 16384 = 16640. A new kind of
    // ground needs its own bit here.
    car->groundLayers = (1 << kRoadLayer) | (1 << kRampLayer);
    // Full thrust until four fifths of the squared top speed, none at the top.
    car->torque = FloatCurve({{0, 1}, {0.8f, 1}, {1, 0}});

    // The model's ground plane is the bottom of the sphere the body rolls on.
    GameObject* model = GameObject::Create("Model", &root->transform());
    model->transform().localPosition = {0, -kSphereRadius, 0};
    GameObject* appearance = GameObject::Create("Appearance", &model->transform());
    GameObject* frame = GameObject::Create("Frame", &appearance->transform());
    car->appearance = &appearance->transform();
    car->frame = &frame->transform();

    auto* builder = root->AddComponent<CarBuilder>();
    builder->tiers = look.tiers;
    builder->body = MakeMount("Body", &frame->transform(), parts.body, car);
    builder->engine = MakeMount("Engine", &frame->transform(), parts.engine, car);
    // The wheels hang on `appearance` while body and engine hang on `frame`, so moving or tilting
    // the frame leaves the wheels where they are.
    builder->wheels = MakeMount("Wheels", &appearance->transform(), parts.wheels, car);

    GameObject* motorGo = GameObject::Create("Motor", &root->transform());
    // A layer belongs to a single object and is not passed down, so the sphere and the hitbox
    // below set it again.
    motorGo->layer = kCarLayer;
    auto* body = motorGo->AddComponent<Rigidbody>();
    body->SetMass(10);
    body->SetFreezeRotation(true);
    // The hitbox moves every step; the mass stays at the sphere's centre.
    body->SetCenterOfMass({0, 0, 0});
    auto slick = std::make_shared<PhysicsMaterial>("Car");
    // With the minimum of the two surfaces taken, a road of friction 0.8 against this 0 gives 0:
    // the contact itself adds no grip or drag.
    slick->dynamicFriction = slick->staticFriction = 0;
    slick->frictionCombine = PhysicsMaterial::Combine::Minimum;
    GameObject* sphereGo = GameObject::Create("Sphere", &motorGo->transform());
    sphereGo->layer = kCarLayer;
    auto* sphere = sphereGo->AddComponent<SphereCollider>();
    sphere->SetRadius(kSphereRadius);
    sphere->SetSharedMaterial(slick);
    GameObject* boxGo = GameObject::Create("Hitbox", &motorGo->transform());
    boxGo->layer = kCarLayer;
    auto* box = boxGo->AddComponent<BoxCollider>();
    box->SetSharedMaterial(slick);
    // The parts' loose members (antenna, exhaust pipes) hang on this chain and lag behind the
    // motor's jolts: a few centimetres in a hard turn or under nitro, more on a knock. Only
    // pushed, not swung: the swing reads each member's fixed angle to its part, so it would
    // just twist them.
    auto* inertia = root->AddComponent<Inertia>();
    inertia->body = body;
    inertia->amount = 3;
    inertia->rotation = false;
    auto* motor = motorGo->AddComponent<Motor>();
    motor->hitbox = box;
    motor->sphere = sphere;
    car->motor = motor;
    // Its sounds: the engine, knocks on contact, the nitro's whoosh.
    motorGo->AddComponent<CollisionSound>();
    root->AddComponent<EngineSound>()->car = car;
    root->AddComponent<NitroSound>()->car = car;

    car->vfx = MakeEffects(*root);
    GameObject* looker = GameObject::Create("Looker", &root->transform());
    looker->transform().localPosition = {0, 0.5f, 0};
    car->looker = &looker->transform();
    return root;
}

// Without a paint the parts keep their own materials. Called before the body's parts exist, it
// finds no renderers and changes nothing.
void PaintBody(GameObject& car, const RaceCarLook& look) {
    if (!look.paint) return;
    auto* builder = car.GetComponent<CarBuilder>();
    if (!builder || !builder->body) return;
    // One material is shared by all the body's renderers, so a later change to it shows on the
    // whole body.
    const MaterialPtr paint = Material::Create("Standard", *look.paint);
    for (auto* r : builder->body->gameObject().GetComponentsInChildren<MeshRenderer>()) r->SetSharedMaterial(paint);
}

Follower* MakeChaseCamera(RaceCar& car) {
    auto follow = std::make_shared<FollowerConfig>();
    follow->movementSpeed = {7, 5, 7};
    follow->positionOffset = {0, 1, -11};
    follow->movementIsRelative = true;
    follow->multiplyMovementByDistance = true;
    follow->rotationSpeed = {6, 8, 6};
    follow->rotationOffset = {0, 1.5f, 0};
    follow->dynamicSpeed = 0.2f;
    // A copy, so the finish view keeps the rotation settings and the other flags, while its new
    // offset and speed leave the chase settings alone.
    auto finish = std::make_shared<FollowerConfig>(*follow);
    finish->positionOffset = {4, 1.5f, 6};  // round to the front after the finish
    finish->movementSpeed = {2, 2, 2};

    GameObject* rig = GameObject::Create("Dolly");
    auto* dolly = rig->AddComponent<Follower>();
    // The late phase comes after Update, so look offsets written there, such as those CarInView
    // has capped, are in place when the rig moves.
    dolly->phase = Follower::UpdatePhase::Late;
    dolly->config = follow;
    // The rig follows the looker node but looks at the car's root, so shifting the looker moves
    // the camera's place and not its target.
    dolly->Follow(car.looker.get());
    dolly->LookAt(&car.transform());
    GameObject* camGo = GameObject::Create("Main Camera", &rig->transform());
    auto* cam = camGo->AddComponent<Camera>();
    cam->farClipPlane = 400;
    cam->fieldOfView = 62;
    camGo->AddComponent<CameraAdditionalSettings>();

    // AddCameraExtras reads the camera and the rig from these fields, so it has to be called after
    // this function.
    car.dolly = dolly;
    car.cam = cam;
    car.finishConfig = finish;
    return dolly;
}

}  // namespace Racer::Scenes
