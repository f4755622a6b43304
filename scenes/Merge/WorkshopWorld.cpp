#include "scenes/Merge/WorkshopWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/GameObject.h"
#include "race/simulation/Horse.h"
#include "race/simulation/SpawnObject.h"
#include "scenes/Merge/MergeLayout.h"
#include "scenes/Track/TrackScene.h"
#include "ui/ColumnCamera.h"
#include "utility/physics/LayerExtensions.h"
#include "world/Curvature.h"
#include "world/EnvironmentManager.h"
#include "world/GroundSegment.h"
#include "world/HorseGait.h"
#include "world/HorseModel.h"
#include "world/Treadmill.h"
#include "world/UserDB.h"

namespace Racer::Scenes {

using namespace Platform;

namespace {
constexpr int kSegments = 10;
constexpr float kSegmentLength = 20;
// Where the horse runs from the car's spot: on the verge left of the road, a little ahead.
const Vector3 kHorseOffset{-2.6f, 0, 4.6f};

// The position is local to the parent, so parts of a segment are given relative to its centre and
// move along with it.
GameObject* Mesh(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr mat, const Vector3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = at;
    go->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return go;
}
}  // namespace

WorkshopWorld BuildWorkshopWorld() {
    WorkshopWorld w;
    RegisterTrackTemplates(World::Current());
    RenderSettings::fog = true;
    RenderSettings::ambientLight = {0.46f, 0.48f, 0.54f, 1};

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform().SetPosition(MergeLayout::cameraPosition);
    camGo->transform().LookAt(MergeLayout::cameraLookAt);
    w.camera = camGo->AddComponent<Camera>();
    w.camera->fieldOfView = 52;
    // On a tall phone the car keeps its place over the grid, whose camera is pinned the same way.
    auto* fit = camGo->AddComponent<ColumnCamera>();
    fit->fieldOfView = 52;
    fit->pinBottom = true;
    fit->pinDistance = MergeLayout::CarViewDistance();
    w.camera->farClipPlane = 160;
    w.camera->cullingMask = ~(Utility::Layers::Mask(MergeLayout::gridLayer));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({48, -35, 0});
    sun->AddComponent<Light>()->intensity = 0.95f;

    // The bend is measured from the car's spot.
    GameObject* anchor = GameObject::Create("Bend Anchor");
    anchor->transform().SetPosition(MergeLayout::carPosition);
    w.bendAnchor = &anchor->transform();

    GameObject* envGo = GameObject::Create("Environment");
    auto* env = envGo->AddComponent<EnvironmentManager>();
    for (const char* name : kPlaces) env->places.push_back(Environment::Load(name));
    env->users = UserDB::Load();
    w.environment = env;

    // Scenery under the manager, so it is dressed for the place when the manager starts.
    GameObject* millGo = GameObject::Create("Treadmill", &envGo->transform());
    auto* mill = millGo->AddComponent<Treadmill>();
    mill->band = {-60, 140};
    w.treadmill = mill;
    const auto road = Material::Create("Standard", {0.3f, 0.31f, 0.34f});
    const auto stripe = Material::Create("Unlit", {0.95f, 0.92f, 0.8f});
    const auto kerb = Material::Create("Standard", {0.85f, 0.25f, 0.22f});
    for (int i = 0; i < kSegments; ++i) {
        const float z = -60 + kSegmentLength * (static_cast<float>(i) + 0.5f);
        // The segment is the road in the place's ground; the land beside it is its verge.
        GameObject* seg = Mesh("Ground", &millGo->transform(), Meshes::Plane(6, kSegmentLength, 2, 4), road, {0, 0, z});
        auto* ground = seg->AddComponent<GroundSegment>();
        GameObject* verge = Mesh("Verge", &seg->transform(), Meshes::Plane(160, kSegmentLength, 16, 4),
                                 Material::Create("Standard", {0.4f, 0.6f, 0.3f}), {0, -0.03f, 0});
        ground->verge = verge->GetComponent<MeshRenderer>();
        Mesh("Stripe", &seg->transform(), Meshes::Box({0.18f, 0.01f, kSegmentLength * 0.4f}), stripe, {0, 0.015f, 0});
        Mesh("Kerb L", &seg->transform(), Meshes::Box({0.35f, 0.08f, kSegmentLength}), kerb, {-3.15f, 0.04f, 0});
        Mesh("Kerb R", &seg->transform(), Meshes::Box({0.35f, 0.08f, kSegmentLength}), kerb, {3.15f, 0.04f, 0});
        // Two scenery slots on each side, at staggered distances from the road.
        for (int s = 0; s < 4; ++s) {
            const float side = s % 2 ? 1.0f : -1.0f;
            GameObject* slot = GameObject::Create("Scenery", &millGo->transform());
            slot->transform().localPosition = {side * (6.5f + 5.5f * static_cast<float>(s / 2) + (i % 3)), 0,
                                               z - kSegmentLength * 0.25f + kSegmentLength * 0.5f * (s / 2)};
            slot->AddComponent<SpawnObject>();
        }
    }

    // A horse gallops on the verge beside the car, keeping pace with it.
    GameObject* horseGo = GameObject::Create("Horse");
    horseGo->transform().SetPosition(MergeLayout::carPosition + kHorseOffset);
    w.horse = horseGo->AddComponent<Horse>();
    w.horse->animator = BuildHorseFigure(&horseGo->transform());

    GameObject* bendGo = GameObject::Create("Curvature");
    bendGo->SetActive(false);
    auto* bend = bendGo->AddComponent<Curvature>();
    bend->anchor = w.bendAnchor;
    bend->amount = 0.0016f;
    bend->type = Curvature::CurveType::Paraboloid;
    bendGo->SetActive(true);
    return w;
}

}  // namespace Racer::Scenes
