/*
 * Turns a named JSON record into a place with colours, fog, terrain figures, scenery templates and
 * materials, and applies it to the renderer and physics. Load and FromJson differ in where the
 * record comes from, and both pass it to FromRecord, which fills the fields first and makes the
 * materials last. Setup then writes the result into global settings, so the latest call decides
 * what is in force.
 */
#include "world/Environment.h"

#include "platform/assets/Assets.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Log.h"
#include "utility/random/RandomExtensions.h"
#include "world/EnvironmentRecord.h"

namespace Racer {

namespace {
std::string FileOf(const std::string& name) {
    return "environments/" + name + ".json";
}

// Leaves the target as it was when the list does not give a colour, so the defaults survive.
void TakeColor(const std::vector<float>& from, Platform::Color& to) {
    if (auto c = Platform::AssetCheck::ColorOf(from)) to = *c;
}
}  // namespace

Platform::Template Environment::GetObject() const {
    return Utility::Random::Pick(objects);
}

// Returns null on malformed text, unlike Load, which falls back to a default place.
std::shared_ptr<Environment> Environment::FromJson(const std::string& name, const std::string& text) {
    std::string error;
    auto rec = Platform::Assets::Parse<EnvironmentRecord>(text, error);
    if (!rec) {
        Platform::Log::Error("Environment asset '" + name + "' is malformed: " + error);
        return nullptr;
    }
    Platform::AssetCheck check(FileOf(name));
    rec->Check(check);
    return FromRecord(name, *rec);
}

std::shared_ptr<Environment> Environment::FromRecord(const std::string& name, const EnvironmentRecord& rec) {
    auto e = std::make_shared<Environment>();
    e->name = name;
    TakeColor(rec.groundColor, e->groundColor);
    // The verge takes the ground colour first, so a record without a verge colour gets a matching
    // one. This must stay between the two reads.
    e->vergeColor = e->groundColor;
    TakeColor(rec.vergeColor, e->vergeColor);
    TakeColor(rec.skyTopColor, e->skyTopColor);
    TakeColor(rec.skyHorizonColor, e->skyHorizonColor);
    TakeColor(rec.fogColor, e->fogColor);
    e->groundSurface = Surface::Load(rec.groundSurface.empty() ? std::string("default") : rec.groundSurface);
    e->mergeSceneFog = {rec.mergeSceneFog.low, rec.mergeSceneFog.high};
    e->raceSceneFog = {rec.raceSceneFog.low, rec.raceSceneFog.high};
    e->rotation = rec.rotation;
    e->density = rec.density;
    e->groundHeight = rec.groundHeight;
    e->steepness = rec.steepness;
    e->curviness = rec.curviness;
    e->traffic = rec.traffic;
    e->gravityFactor = rec.gravityFactor;
    // Without a current world no template can be found, and each object is skipped with a warning.
    Platform::World* world = Platform::World::TryCurrent();
    for (const auto& objectName : rec.objects) {
        const Platform::Template* t = world ? world->Resource(objectName) : nullptr;
        if (!t) {
            Platform::Log::Warning("Environment asset '" + name + "': no template named '" + objectName + "'; skipped");
            continue;
        }
        // Both lists grow together, so an index means the same object in each; skipped names enter
        // neither.
        e->objects.push_back(*t);
        e->objectNames.push_back(objectName);
    }
    // Must come after the colours and the surface are set, because the materials copy their values
    // from them.
    e->MakeMaterials();
    return e;
}

std::shared_ptr<Environment> Environment::Load(const std::string& name) {
    std::shared_ptr<Environment> e;
    if (auto rec = Platform::Assets::Load<EnvironmentRecord>(FileOf(name))) e = FromRecord(name, *rec);
    // Reached with null only when the record could not be loaded. The fallback keeps the requested
    // name but uses default values.
    if (!e) {
        Platform::Log::Warning("Environment '" + name + "' falls back to the default place");
        e = std::make_shared<Environment>();
        e->name = name;
        e->groundSurface = Surface::Load("default");
        e->MakeMaterials();
    }
    return e;
}

void Environment::MakeMaterials() {
    groundMaterial = Platform::Material::Create("Standard", groundColor);
    groundMaterial->name = name + " ground";
    vergeMaterial = Platform::Material::Create("Standard", vergeColor);
    vergeMaterial->name = name + " verge";
    skyboxMaterial = std::make_shared<Platform::Material>("Sky");
    skyboxMaterial->name = name + " sky";
    skyboxMaterial->SetColor("_TopColor", skyTopColor);
    skyboxMaterial->SetColor("_HorizonColor", skyHorizonColor);
    skyboxMaterial->SetColor("_BottomColor", fogColor);
    // A surface that already has a splat material keeps it; only a missing one is made.
    if (groundSurface && !groundSurface->fxMaterial) {
        groundSurface->fxMaterial = Platform::Material::Create("Unlit", groundSurface->fxColor);
        groundSurface->fxMaterial->name = groundSurface->name + " splat";
    }
}

void Environment::Setup(Mode mode) const {
    using Platform::RenderSettings;
    RenderSettings::skybox = skyboxMaterial;
    // Modes other than Race and Merge get a band of 0 to 0.
    const Utility::Math::Band fog =
        mode == Mode::Race ? raceSceneFog : (mode == Mode::Merge ? mergeSceneFog : Utility::Math::Band(0, 0));
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = fog.low;
    RenderSettings::fogEndDistance = fog.high;
    RenderSettings::fogColor = fogColor;
    // The factor scales a base pull of 20 downwards: 0.5 gives -10 on the y axis.
    Platform::Physics::SetGravity(Platform::Vector3(0, -20 * gravityFactor, 0));
}

}  // namespace Racer
