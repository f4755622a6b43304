/*
 * Assembles the workshop car as a chain of objects: a fixed spot, the car's root, the frame and
 * three mounts. The mounts start without a part being set here, and the caller passes them on to
 * the UpgradeSystem. Configs must exist before the build, because each mount takes its catalogue
 * from it.
 */
#include "scenes/Merge/IdleCarTemplate.h"

#include "economy/Car.h"
#include "economy/Driver.h"
#include "merge/Configs.h"
#include "merge/Mount.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/GameObject.h"
#include "scenes/Merge/MergeLayout.h"

namespace Racer::Scenes {

using namespace Platform;

IdleCar BuildIdleCar() {
    IdleCar out;
    // The car sways by its local position, so it stands on a spot of its own.
    GameObject* spot = GameObject::Create("Car Spot");
    spot->transform().SetPosition(MergeLayout::carPosition);
    GameObject* root = GameObject::Create("Car", &spot->transform());
    out.car = root->AddComponent<Car>();
    out.driver = root->AddComponent<Driver>();
    // Car and Driver each hold a pointer to the other, so both are created before either is
    // linked.
    out.car->driver = out.driver;
    out.driver->car = out.car;

    GameObject* frame = GameObject::Create("Frame", &root->transform());
    out.car->frame = &frame->transform();

    // A soft shadow under the car, so it sits on the road.
    GameObject* shadow = GameObject::Create("Shadow", &root->transform());
    // Hangs from the root and not the frame, so it stays flat while the body leans.
    shadow->transform().localPosition = {0, 0.03f, 0};
    shadow->AddComponent<MeshFilter>()->SetMesh(Meshes::Plane(2.1f, 3.9f));
    shadow->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit", {0.12f, 0.13f, 0.14f}));

    // This order fixes the indices in IdleCar::mounts, and the names below must follow it.
    const UpgradeType kinds[3] = {UpgradeType::Engine, UpgradeType::Wheels, UpgradeType::Body};
    const char* names[3] = {"Engine Mount", "Wheels Mount", "Body Mount"};
    for (int k = 0; k < 3; ++k) {
        GameObject* m = GameObject::Create(names[k], &frame->transform());
        m->layer = MergeLayout::carLayer;
        auto* mount = m->AddComponent<Mount>();
        mount->car = out.car;
        // Engine is the starting choice, which the next two lines replace for the other kinds.
        mount->config = Configs::instance()->engine;
        if (kinds[k] == UpgradeType::Wheels) mount->config = Configs::instance()->wheels;
        if (kinds[k] == UpgradeType::Body) mount->config = Configs::instance()->body;
        mount->container = &m->transform();
        out.mounts[static_cast<size_t>(k)] = mount;
    }
    return out;
}

}  // namespace Racer::Scenes
