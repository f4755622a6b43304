#include "world/Environment.h"

#include "platform/json/Json.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Log.h"
#include "utility/random/RandomExtensions.h"
#include "world/EnvironmentAssets.h"

namespace Racer {

namespace {
struct FogRecord {
    float low = 60;
    float high = 100;
};
BR_JSON_RECORD(FogRecord, low, high)

struct EnvironmentRecord {
    std::vector<float> groundColor;
    std::vector<float> vergeColor;
    std::vector<float> skyTopColor;
    std::vector<float> skyHorizonColor;
    std::string groundSurface;
    std::vector<float> fogColor;
    FogRecord mergeSceneFog;
    FogRecord raceSceneFog;
    float rotation = 5;
    float density = 0;
    float groundHeight = 0;
    float steepness = 0;
    float curviness = 0;
    float traffic = 0;
    float gravityFactor = 1;
    std::vector<std::string> objects;
};
BR_JSON_RECORD(EnvironmentRecord, groundColor, vergeColor, skyTopColor, skyHorizonColor, groundSurface, fogColor,
               mergeSceneFog, raceSceneFog, rotation, density, groundHeight, steepness, curviness, traffic,
               gravityFactor, objects)

void TakeColor(const std::string& asset, const char* field, const std::vector<float>& from, Platform::Color& to) {
    if (from.empty()) return;
    if (auto c = EnvironmentAssets::ColorOf(from))
        to = *c;
    else
        Platform::Log::Warning("Environment asset '" + asset + "': " + field +
                               " needs 3 or 4 components; default kept");
}
}  // namespace

Platform::Template Environment::GetObject() const {
    return Utility::Random::Pick(objects);
}

std::shared_ptr<Environment> Environment::FromJson(const std::string& name, const std::string& text) {
    const auto rec = Platform::Json::Read<EnvironmentRecord>(text);
    if (!rec) {
        Platform::Log::Error("Environment asset '" + name + "' is malformed");
        return nullptr;
    }
    auto e = std::make_shared<Environment>();
    e->name = name;
    TakeColor(name, "groundColor", rec->groundColor, e->groundColor);
    e->vergeColor = e->groundColor;
    TakeColor(name, "vergeColor", rec->vergeColor, e->vergeColor);
    TakeColor(name, "skyTopColor", rec->skyTopColor, e->skyTopColor);
    TakeColor(name, "skyHorizonColor", rec->skyHorizonColor, e->skyHorizonColor);
    TakeColor(name, "fogColor", rec->fogColor, e->fogColor);
    e->groundSurface = Surface::Load(rec->groundSurface.empty() ? std::string("default") : rec->groundSurface);
    e->mergeSceneFog = {rec->mergeSceneFog.low, rec->mergeSceneFog.high};
    e->raceSceneFog = {rec->raceSceneFog.low, rec->raceSceneFog.high};
    e->rotation = rec->rotation;
    e->density = rec->density;
    e->groundHeight = rec->groundHeight;
    e->steepness = rec->steepness;
    e->curviness = rec->curviness;
    e->traffic = rec->traffic;
    e->gravityFactor = rec->gravityFactor;
    Platform::World* world = Platform::World::TryCurrent();
    for (const auto& objectName : rec->objects) {
        const Platform::Template* t = world ? world->Resource(objectName) : nullptr;
        if (!t) {
            Platform::Log::Warning("Environment asset '" + name + "': no template named '" + objectName + "'; skipped");
            continue;
        }
        e->objects.push_back(*t);
        e->objectNames.push_back(objectName);
    }
    e->MakeMaterials();
    return e;
}

std::shared_ptr<Environment> Environment::Load(const std::string& name) {
    std::shared_ptr<Environment> e;
    const std::string file = "environments/" + name + ".json";
    if (auto text = EnvironmentAssets::ReadText(file))
        e = FromJson(name, *text);
    else
        Platform::Log::Error("Environment asset '" + name + "' not found at " + file);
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
    if (groundSurface && !groundSurface->fxMaterial) {
        groundSurface->fxMaterial = Platform::Material::Create("Unlit", groundSurface->fxColor);
        groundSurface->fxMaterial->name = groundSurface->name + " splat";
    }
}

void Environment::Setup(Mode mode) const {
    using Platform::RenderSettings;
    RenderSettings::skybox = skyboxMaterial;
    const Utility::Math::Band fog =
        mode == Mode::Race ? raceSceneFog : (mode == Mode::Merge ? mergeSceneFog : Utility::Math::Band(0, 0));
    RenderSettings::fog = true;
    RenderSettings::fogStartDistance = fog.low;
    RenderSettings::fogEndDistance = fog.high;
    RenderSettings::fogColor = fogColor;
    Platform::Physics::SetGravity(Platform::Vector3(0, -20 * gravityFactor, 0));
}

}  // namespace Racer
