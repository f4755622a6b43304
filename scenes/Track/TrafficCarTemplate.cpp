#include "scenes/Track/TrafficCarTemplate.h"

#include <memory>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "race/simulation/NPC.h"
#include "race/simulation/Remover.h"
#include "scenes/Track/RaceCarTemplate.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

MeshRenderer* Piece(const char* name, Transform* parent, MeshPtr mesh, const Color& color, const Vector3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = kTrafficLayer;
    go->transform().localPosition = at;
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create("Standard", color));
    return r;
}

}  // namespace

GameObject* MakeTrafficCar() {
    // The origin is half a unit above the road, so the ground probe starts above it.
    GameObject* root = GameObject::Create("TrafficCar");
    root->layer = kTrafficLayer;
    MeshRenderer* body = Piece("Body", &root->transform(), Meshes::RoundedBox({1.8f, 0.9f, 4.0f}, 0.2f),
                               {0.2f, 0.45f, 0.85f}, {0, 0.1f, 0});
    Piece("Cabin", &root->transform(), Meshes::RoundedBox({1.5f, 0.6f, 2.0f}, 0.15f), {0.8f, 0.9f, 0.95f},
          {0, 0.8f, -0.3f});
    const Color tyre{0.1f, 0.1f, 0.1f};
    for (const Vector3 at : {Vector3(-0.85f, -0.15f, 1.3f), Vector3(0.85f, -0.15f, 1.3f),
                             Vector3(-0.85f, -0.15f, -1.3f), Vector3(0.85f, -0.15f, -1.3f)}) {
        MeshRenderer* wheel = Piece("Wheel", &root->transform(), Meshes::Cylinder(0.35f, 0.3f, 10), tyre, at);
        wheel->transform().localRotation = Math3D::Euler(0, 0, 90);
    }

    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(10);
    // The drag holds the cruise at the wanted speed against the driver's push.
    rb->drag = 0.5f;
    auto slick = std::make_shared<PhysicsMaterial>("Traffic");
    slick->dynamicFriction = slick->staticFriction = 0;
    slick->frictionCombine = PhysicsMaterial::Combine::Minimum;
    // Upright off screen too; on screen the driver turns it about its up only.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    // It rides on a sphere, which slides over the seams between road segments; the box above
    // the road is what the race cars hit.
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    // A little grip on its tyre: parked off screen it stays where it is on a slope (and the
    // physics lets it sleep) instead of sliding down the hill; the driver's push is far stronger.
    auto grip = std::make_shared<PhysicsMaterial>("TrafficTyre");
    grip->dynamicFriction = grip->staticFriction = 0.4f;
    grip->frictionCombine = PhysicsMaterial::Combine::Maximum;
    sphere->SetSharedMaterial(grip);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({1.8f, 1.0f, 4.0f});
    box->SetCenter({0, 0.25f, 0});
    box->SetSharedMaterial(slick);

    GameObject* sensor = GameObject::Create("Sensor", &root->transform());
    sensor->transform().localPosition = {0, 0.1f, 2.1f};

    auto* npc = root->AddComponent<NPC>();
    npc->body = rb;
    npc->renderer = body;
    npc->sensor = &sensor->transform();
    npc->avoid = (1 << kTrafficLayer) | (1 << kCarLayer);
    npc->groundLayers = (1 << kRoadLayer) | (1 << kRampLayer);
    npc->spinLayer = kTrafficLayer;  // traffic cars bumping into each other spin

    // Knocked off the road, it falls into the catch volume under the track and is gone; the
    // car's own colliders meet the volume's trigger.
    auto* remover = root->AddComponent<Remover>();
    remover->removeTarget = root;
    remover->layer = kOutOfBoundsLayer;
    return root;
}

}  // namespace Racer::Scenes
