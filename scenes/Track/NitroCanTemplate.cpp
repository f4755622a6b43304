#include "scenes/Track/NitroCanTemplate.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/TextMesh.h"
#include "race/management/Nitro.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {

GameObject* Piece(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material, const Vector3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = kPickupLayer;
    go->transform().localPosition = at;
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace

GameObject* MakeNitroCan() {
    // The origin sits on the road; the can floats at a car's height, where a car's body meets it.
    GameObject* root = GameObject::Create("NitroCan");
    root->layer = kPickupLayer;
    GameObject* bubble = GameObject::Create("Bubble", &root->transform());
    bubble->layer = kPickupLayer;
    bubble->transform().localPosition = {0, 1.2f, 0};
    // Tilted, so the spin shows from behind as well as from the side.
    GameObject* tilt = GameObject::Create("Tilt", &bubble->transform());
    tilt->layer = kPickupLayer;
    tilt->transform().SetLocalEulerAngles({0, 0, 20});
    Piece("Can", &tilt->transform(), Meshes::Cylinder(0.35f, 1.1f, 12), Material::Create("Standard", {0.95f, 0.35f, 0.08f}), {});
    Piece("Cap", &tilt->transform(), Meshes::Cylinder(0.18f, 0.25f, 10), Material::Create("Standard", {0.85f, 0.85f, 0.9f}),
          {0, 0.65f, 0});
    Piece("Band", &tilt->transform(), Meshes::Cylinder(0.37f, 0.3f, 12), Material::Create("Unlit", {0.2f, 0.55f, 1.0f}), {});
    // The bubble round the can: see-through, so the can shows inside it.
    MaterialPtr glass = Material::Create("Unlit", {0.55f, 0.85f, 1.0f, 0.3f});
    glass->transparentOverride = 1;
    Piece("Glow", &bubble->transform(), Meshes::Sphere(0.9f, 10), glass, {})->transform().localScale = {1, 1.1f, 1};

    GameObject* label = GameObject::Create("Label", &root->transform());
    label->layer = kPickupLayer;
    label->transform().localPosition = {0, 3.25f, 0};
    auto* text = label->AddComponent<TextMesh>();
    text->text = "NITRO";
    text->fontSize = 30;
    text->characterSize = 0.05f;
    text->fontStyle = FontStyle::Bold;
    text->color = {1, 0.75f, 0.2f, 1};

    // Wider than the can: a car that brushes it collects it, as players of such games expect.
    auto* trigger = root->AddComponent<SphereCollider>();
    trigger->SetRadius(1.6f);
    trigger->SetCenter({0, 1.2f, 0});
    trigger->SetIsTrigger(true);

    // Kinematic: a body that moves only where it is put. The drivers' look-ahead rays then find
    // the cans among the few moving bodies, as they find traffic, instead of walking the whole
    // track's tree of fixed colliders for them.
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->useGravity = false;

    auto* nitro = root->AddComponent<Nitro>();
    nitro->bubble = &bubble->transform();
    nitro->text = &label->transform();
    return root;
}

void SetPickupCollisions(std::initializer_list<int> carLayers) {
    for (int layer = 0; layer < 32; ++layer) {
        bool car = false;
        for (const int c : carLayers) car = car || c == layer;
        Physics::IgnoreLayerCollision(kPickupLayer, layer, !car);
    }
}

}  // namespace Racer::Scenes
