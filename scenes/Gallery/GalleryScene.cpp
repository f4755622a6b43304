#include "scenes/Gallery/GalleryScene.h"

#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

#if __has_include("scenes/Gallery/GalleryPanel.h")
#include "scenes/Gallery/GalleryPanel.h"
// Defined just when the panel's header is found, so the scene still compiles without it; the call
// at the end of BuildGallery tests the same macro.
#define BR_HAS_GALLERY_PANEL 1
#endif

namespace Racer {

namespace Scenes {
namespace {

using namespace Platform;

// Flat colours for tiers 1..12, light to rare.
const Color kTiers[12] = {
    {0.62f, 0.64f, 0.66f}, {0.36f, 0.70f, 0.32f}, {0.22f, 0.55f, 0.86f}, {0.58f, 0.35f, 0.82f},
    {0.95f, 0.62f, 0.15f}, {0.90f, 0.25f, 0.30f}, {0.15f, 0.78f, 0.76f}, {0.95f, 0.85f, 0.20f},
    {0.85f, 0.40f, 0.70f}, {0.40f, 0.30f, 0.25f}, {0.98f, 0.98f, 0.98f}, {0.12f, 0.12f, 0.14f},
};

// Drives an object round a circle so its trail shows.
class GalleryOrbit : public Behaviour {
public:
    Vector3 center{0, 1, 14};
    float radius = 3.5f;
    float speed = 1.6f;  // radians per second
    void Update() override {
        const float a = Time::time() * speed;
        // The height swings twice per round, between 0.4 and 1.6 around the centre's y of 1. At
        // 1.6 radians per second a round takes about 3.9 seconds. The angle comes from the
        // absolute time, so frame rate changes cause no drift.
        transform().SetPosition(center + Vector3(std::cos(a) * radius, 0.6f * std::sin(2 * a), std::sin(a) * radius));
    }
};

// The returned object belongs to the scene; callers use the pointer just to add more components.
GameObject* MeshObject(const char* name, MeshPtr mesh, MaterialPtr mat, const Vector3& pos,
                       const Vector3& euler = Vector3(0)) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->transform().SetEulerAngles(euler);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    go->AddComponent<MeshRenderer>(std::move(mat));
    return go;
}

// Look: fog, ambient and a three-colour sky.
void SetTheLook() {
    RenderSettings::fog = true;
    RenderSettings::fogColor = {0.78f, 0.86f, 0.93f, 1};
    RenderSettings::fogStartDistance = 30;
    RenderSettings::fogEndDistance = 110;
    RenderSettings::ambientLight = {0.42f, 0.44f, 0.5f, 1};
    auto sky = std::make_shared<Material>("Sky");
    sky->SetColor("_TopColor", {0.16f, 0.38f, 0.82f, 1});
    sky->SetColor("_HorizonColor", {0.78f, 0.86f, 0.93f, 1});
    sky->SetColor("_BottomColor", {0.45f, 0.5f, 0.45f, 1});
    RenderSettings::skybox = sky;
}

// The camera, the bend the world shaders read (measured from the camera) and the sun.
void PlaceCameraAndSun() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform().SetPosition({0, 5, -8});
    camGo->transform().LookAt({0, 1.5f, 12});
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->farClipPlane = 400;

    Shader::SetGlobalFloat("_CurveX", 0.0015f);
    Shader::SetGlobalFloat("_CurveZ", 0.0015f);
    const Vector3 anchor(0, 0, 0);
    const Vector3 offset = camGo->transform().position() - anchor;
    Shader::SetGlobalVector("_CurveOffset", Vector4(offset, 0));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;
}

// Ground: a grass field and a road strip, subdivided along z so the bend shows; the marker, a
// pure unlit colour close to the camera, before the fog starts.
void LayTheGround() {
    MeshObject("Grass", Meshes::Plane(160, 260, 16, 52), Material::Create("Standard", {0.42f, 0.62f, 0.3f}),
               {0, -0.05f, 100});
    MeshObject("Road", Meshes::Plane(8, 260, 8, 52), Material::Create("Standard", {0.32f, 0.33f, 0.36f}),
               {0, 0.02f, 100});
    MeshObject("Marker", Meshes::Box(Gallery::markerSize), Material::Create("Unlit", Gallery::markerColor),
               Gallery::markerPosition);
}

// Tier props along both sides of the road and an extruded arrow over it.
void PlaceTheProps() {
    for (int i = 0; i < 12; ++i) {
        const float z = 12.0f + i * 9.0f;
        const auto mat = Material::Create("Standard", kTiers[i]);
        const float side = i % 2 ? 1.0f : -1.0f;
        switch (i % 4) {
            case 0:
                MeshObject("Box", Meshes::Box({2, 2, 2}), mat, {side * 7, 1, z}, {0, 20.0f * i, 0});
                break;
            case 1:
                MeshObject("Cylinder", Meshes::Cylinder(1, 2.5f, 10), mat, {side * 7, 1.25f, z});
                break;
            case 2:
                MeshObject("RoundedBox", Meshes::RoundedBox({2.4f, 1.6f, 2.4f}, 0.4f, 3), mat, {side * 7, 0.8f, z},
                           {0, 35, 0});
                break;
            default:
                MeshObject("Sphere", Meshes::Sphere(1.2f, 16), mat, {side * 7, 1.2f, z});
                break;
        }
        MeshObject("Post", Meshes::Cylinder(0.25f, 4, 8), Material::Create("Standard", kTiers[(i + 5) % 12]),
                   {side * 4.6f, 2, z + 4});
    }
    // An extruded arrow over the road.
    const std::vector<Vector2> arrow = {{-1.5f, -0.4f}, {0.5f, -0.4f}, {0.5f, -1},   {1.8f, 0},
                                        {0.5f, 1},      {0.5f, 0.4f},  {-1.5f, 0.4f}};
    MeshObject("Arrow", Meshes::Extrude(arrow, 0.4f), Material::Create("Standard", kTiers[4]), {0, 5, 30}, {0, -90, 0});
}

// Effects: a fountain of particles beside the road, a trail behind an orbiting ball and a line
// arc from one side of the road to the other.
void StartTheEffects() {
    GameObject* fountain = GameObject::Create("Fountain");
    fountain->transform().SetPosition({-3, 0.2f, 9});
    fountain->transform().SetEulerAngles({-90, 0, 0});
    auto* ps = fountain->AddComponent<ParticleSystem>();
    ps->main.startLifetime = {1.2f, 1.8f};
    ps->main.startSpeed = {4, 6};
    ps->main.startSize = {0.25f, 0.45f};
    ps->main.startColor = {Color(1, 0.85f, 0.2f, 1), Color(1, 0.45f, 0.1f, 1)};
    ps->main.gravityModifier = 0.6f;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->emission.rateOverTime = 60;
    ps->emission.SetBurst(0, {0, 30, 0, 2.0f, 1});
    ps->shape.angle = 15;
    ps->shape.radius = 0.2f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.endColor = {1, 1, 1, 0};

    GameObject* ball =
        MeshObject("Orbiter", Meshes::Sphere(0.4f, 12), Material::Create("Standard", kTiers[6]), {0, 1, 14});
    ball->AddComponent<GalleryOrbit>();
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 1.2f;
    trail->startWidth = 0.6f;
    trail->endWidth = 0;
    trail->startColor = {0.3f, 1, 0.95f, 0.9f};
    trail->endColor = {0.3f, 1, 0.95f, 0};

    GameObject* arcGo = GameObject::Create("Arc");
    auto* line = arcGo->AddComponent<LineRenderer>();
    std::vector<Vector3> pts;
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24.0f;
        pts.emplace_back(-6 + 12 * t, 1 + 6 * 4 * t * (1 - t), 22);
    }
    line->SetPositions(pts);
    line->startWidth = line->endWidth = 0.25f;
    line->startColor = {1, 1, 1, 1};
    line->endColor = kTiers[7];
}

// World text above the road.
void WriteTheLabel() {
    GameObject* label = GameObject::Create("Label");
    label->transform().SetPosition({0, 7.5f, 26});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "<size=14>Blueprint</size>\n<color=#FFD23F>Racer</color> $1.5K";
    text->fontSize = 10;
    text->characterSize = 1.6f;
    text->color = {1, 1, 1, 1};
}

}  // namespace

void BuildGallery() {
    SetTheLook();
    PlaceCameraAndSun();
    LayTheGround();
    PlaceTheProps();
    StartTheEffects();
    WriteTheLabel();
#ifdef BR_HAS_GALLERY_PANEL
    BuildGalleryPanel();
#else
    // Hook: the screen-space panel of the gallery (scenes/GalleryPanel.h, BuildGalleryPanel())
    // is called here once it exists.
#endif
}

}  // namespace Scenes

}  // namespace Racer
