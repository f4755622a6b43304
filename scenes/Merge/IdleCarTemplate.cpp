#include "scenes/Merge/IdleCarTemplate.h"

#include <memory>

#include "economy/Car.h"
#include "economy/Driver.h"
#include "merge/Configs.h"
#include "merge/Mount.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/GameObject.h"
#include "race/simulation/Follower.h"
#include "scenes/Merge/MergeLayout.h"
#include "scenes/Track/RaceParts.h"

namespace Racer::Scenes {

using namespace Platform;

namespace {

// The car's root rides at the wheels' radius (the car suspends itself there when wheels go on),
// so the wheels hang from it with their axles at its height; this is where it rests before.
constexpr float kRestHeight = 0.325f;

// A soft shadow on the road under the car. It follows the car's sway on the road's plane only:
// the car itself rides at its wheels' height.
void Shadow(Transform* spot, Transform* car) {
    GameObject* shadow = GameObject::Create("Shadow", spot);
    shadow->transform().localPosition = {0, 0.03f, 0};
    shadow->AddComponent<MeshFilter>()->SetMesh(Meshes::Plane(2.1f, 3.9f));
    shadow->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit", {0.12f, 0.13f, 0.14f}));
    auto config = std::make_shared<FollowerConfig>();
    config->movementSpeed = {1000, 0, 1000};  // none on y: it stays on the road
    auto* follow = shadow->AddComponent<Follower>();
    follow->phase = Follower::UpdatePhase::Late;
    follow->config = config;
    follow->Follow(car);
}

}  // namespace

GameObject* MountObject(const char* name, UpgradeType kind, Transform& root, Transform& frame) {
    // The models stand on the ground at their origin: the wheels' axles come to the root's
    // height, and the body is dropped so that it sits as modelled on the smallest wheels.
    const bool wheels = kind == UpgradeType::Wheels;
    GameObject* m = GameObject::Create(name, wheels ? &root : &frame);
    m->transform().localPosition = {0, wheels ? -kAxleHeight : -kBodyDrop, 0};
    return m;
}

IdleCar BuildIdleCar() {
    IdleCar out;
    // The car sways by its local position, so it stands on a spot of its own.
    GameObject* spot = GameObject::Create("Car Spot");
    spot->transform().SetPosition(MergeLayout::carPosition);
    GameObject* root = GameObject::Create("Car", &spot->transform());
    root->transform().localPosition = {0, kRestHeight, 0};
    out.car = root->AddComponent<Car>();
    out.driver = root->AddComponent<Driver>();
    out.car->driver = out.driver;
    out.driver->car = out.car;

    GameObject* frame = GameObject::Create("Frame", &root->transform());
    out.car->frame = &frame->transform();
    Shadow(&spot->transform(), &root->transform());

    // The wheels stay on the road; the frame above them leans, bobs and lifts by the elevation
    // the wheels give it.
    const UpgradeType kinds[3] = {UpgradeType::Engine, UpgradeType::Wheels, UpgradeType::Body};
    const char* names[3] = {"Engine Mount", "Wheels Mount", "Body Mount"};
    for (int k = 0; k < 3; ++k) {
        const bool wheels = kinds[k] == UpgradeType::Wheels;
        GameObject* m = MountObject(names[k], kinds[k], root->transform(), frame->transform());
        m->layer = MergeLayout::carLayer;
        auto* mount = m->AddComponent<Mount>();
        mount->car = out.car;
        mount->config = Configs::instance()->engine;
        if (wheels) mount->config = Configs::instance()->wheels;
        if (kinds[k] == UpgradeType::Body) mount->config = Configs::instance()->body;
        mount->container = &m->transform();
        out.mounts[static_cast<size_t>(k)] = mount;
    }
    return out;
}

}  // namespace Racer::Scenes
