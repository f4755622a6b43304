#include "world/Surface.h"

#include <map>
#include <vector>

#include "platform/json/Json.h"
#include "platform/render/Material.h"
#include "platform/runtime/Log.h"
#include "world/EnvironmentAssets.h"

namespace Racer {

namespace {
struct SurfaceRecord {
    float tractionFactor = 1;
    float boostFactor = 0;
    std::vector<float> fxColor;
    std::vector<float> dustColor;
};
BR_JSON_RECORD(SurfaceRecord, tractionFactor, boostFactor, fxColor, dustColor)

std::map<std::string, SurfacePtr>& Cache() {
    static std::map<std::string, SurfacePtr> cache;
    return cache;
}
}  // namespace

SurfacePtr Surface::FromJson(const std::string& name, const std::string& text) {
    const auto rec = Platform::Json::Read<SurfaceRecord>(text);
    if (!rec) {
        Platform::Log::Error("Surface asset '" + name + "' is malformed");
        return nullptr;
    }
    auto s = std::make_shared<Surface>();
    s->name = name;
    s->tractionFactor = rec->tractionFactor;
    s->boostFactor = rec->boostFactor;
    if (!rec->fxColor.empty()) {
        if (auto c = EnvironmentAssets::ColorOf(rec->fxColor))
            s->fxColor = *c;
        else
            Platform::Log::Warning("Surface asset '" + name + "': fxColor needs 3 or 4 components; default kept");
    }
    if (!rec->dustColor.empty()) {
        if (auto c = EnvironmentAssets::ColorOf(rec->dustColor))
            s->dustColor = *c;
        else
            Platform::Log::Warning("Surface asset '" + name + "': dustColor needs 3 or 4 components; default kept");
    }
    s->fxMaterial = Platform::Material::Create("Unlit", s->fxColor);
    s->fxMaterial->name = name + " splat";
    return s;
}

SurfacePtr Surface::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    SurfacePtr s;
    const std::string file = "surfaces/" + name + ".json";
    if (auto text = EnvironmentAssets::ReadText(file))
        s = FromJson(name, *text);
    else
        Platform::Log::Error("Surface asset '" + name + "' not found at " + file);
    if (!s) {
        Platform::Log::Warning("Surface '" + name + "' falls back to the default surface");
        s = std::make_shared<Surface>();
        s->name = name;
    }
    cache[name] = s;
    return s;
}

void Surface::ClearCache() {
    Cache().clear();
}

}  // namespace Racer
