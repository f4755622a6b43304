/*
 * Lays out a still display of the car models, one stand per tier, seen by a high camera under a
 * single sun. Each stand gets its body, wheels and engine at one point with the same turn, then
 * the moving members hung from the engine or the body, then the blueprints and a label. No stand
 * depends on another; the state shared beyond the new objects is the global render settings.
 */
#include "scenes/Garage/GarageScene.h"

#include <string>

#include "merge/UpgradeType.h"
#include "merge/models/Catalogues.h"
#include "merge/models/PartModels.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"

namespace Racer {

namespace Scenes {

namespace {

using namespace Platform;

// Starts every object on the models' own material; a caller that wants another one, as the floor
// does, replaces it on the returned object.
GameObject* Model(const std::string& name, MeshPtr mesh, const Vector3& at, const Vector3& euler = Vector3(0),
                  float scale = 1) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles(euler);
    go->transform().localScale = Vector3(scale);
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>(Models::ModelMaterial());
    return go;
}

void Label(const std::string& text, const Vector3& at) {
    GameObject* go = GameObject::Create("Label " + text);
    go->transform().SetPosition(at);
    auto* t = go->AddComponent<TextMesh>();
    t->text = text;
    t->fontSize = 30;
    t->characterSize = 0.1f;
    t->color = Color(0.1f, 0.1f, 0.12f, 1);
}

}  // namespace

void BuildGarage() {
    // Fog and ambient light are global and are not put back here, so they outlast this call.
    RenderSettings::fog = false;
    RenderSettings::ambientLight = {0.55f, 0.56f, 0.6f, 1};
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform().SetPosition({0, 26, -14});
    camGo->transform().LookAt({0, 0, 6});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 48;
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.93f, 0.94f, 0.96f, 1};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;

    // Four rows of three tiers: a whole car per tier, its blueprints in front.
    for (int tier = 1; tier <= Models::kTiers; ++tier) {
        // Tiers count from 1, so one is taken off before dividing. Tier 5 gives column 1, row 1
        // and stands at (0, 0, 14); later rows come nearer the camera.
        const int col = (tier - 1) % 3, row = (tier - 1) / 3;
        const Vector3 at(-9.0f + 9.0f * col, 0, 21.0f - 7.0f * row);
        GameObject* body = Model("Body " + std::to_string(tier), Models::BodyMesh(tier), at, {0, 35, 0});
        Model("Wheels " + std::to_string(tier), Models::WheelsMesh(tier), at, {0, 35, 0});
        GameObject* engine = Model("Engine " + std::to_string(tier), Models::EngineMesh(tier), at, {0, 35, 0});
        // The parts' moving members, standing still here.
        for (UpgradeType type : {UpgradeType::Engine, UpgradeType::Body})
            for (const Models::Member& m : Models::Members(type, tier)) {
                GameObject* member = Model(m.name, m.mesh, Vector3(0));
                // The position is set after the parenting, so it counts from the part's origin and
                // the member shares the part's 35 degree turn.
                member->transform().SetParent(&(type == UpgradeType::Engine ? engine : body)->transform(), false);
                member->transform().localPosition = m.at;
            }
        int k = 0;
        // The plans stand at x offsets -1.3, 0 and 1.3 as k goes 0, 1, 2, so the order of this
        // list is their order from left to right.
        for (UpgradeType type : {UpgradeType::Engine, UpgradeType::Wheels, UpgradeType::Body})
            Model("Plan", Models::BlueprintMesh(type, tier), at + Vector3(-1.3f + 1.3f * k++, 0.6f, -2.6f), {-40, 0, 0},
                  1.2f);
        Label("Tier " + std::to_string(tier), at + Vector3(3.3f, 0.3f, -2.2f));
    }
    Model("Cell", Models::CellMesh(), {-4, 0.1f, -8}, {-30, 0, 0}, 1.5f);
    Model("Lock", Models::LockMesh(), {0, 0.1f, -8}, {-30, 0, 0}, 1.5f);
    Model("Recycler", Models::RecyclerMesh(), {4, 0.1f, -8}, {-30, 0, 0}, 1.5f);
    // Lies slightly below zero so that it does not share a plane with models standing at height 0.
    Model("Floor", Meshes::Plane(60, 60), {0, -0.02f, 6})
        ->GetComponent<MeshRenderer>()
        ->SetSharedMaterial(Material::Create("Standard", {0.8f, 0.82f, 0.85f, 1}));
}

}  // namespace Scenes

}  // namespace Racer
