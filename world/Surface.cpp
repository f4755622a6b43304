/*
 * Builds surfaces from their JSON records. FromJson parses a given text and Load reads the asset
 * file; both hand the record to FromRecord, which makes the Surface and its material. Only Load
 * uses the per-world cache, so FromJson gives a new object on every call.
 */
#include "world/Surface.h"

#include <map>

#include "platform/assets/Assets.h"
#include "platform/render/Material.h"
#include "platform/runtime/Log.h"
#include "world/SurfaceRecord.h"

namespace Racer {

namespace {
// The surfaces a world has loaded, by name: one shared Surface per name and world.
struct SurfaceCache {
    std::map<std::string, SurfacePtr> surfaces;
};

SurfacePtr FromRecord(const std::string& name, const SurfaceRecord& rec) {
    auto s = std::make_shared<Surface>();
    s->name = name;
    s->tractionFactor = rec.tractionFactor;
    s->boostFactor = rec.boostFactor;
    // A colour that yields no value leaves the Surface default in place. This must come before the
    // material is created, since the material takes fxColor.
    if (auto c = Platform::AssetCheck::ColorOf(rec.fxColor)) s->fxColor = *c;
    if (auto c = Platform::AssetCheck::ColorOf(rec.dustColor)) s->dustColor = *c;
    s->fxMaterial = Platform::Material::Create("Unlit", s->fxColor);
    s->fxMaterial->name = name + " splat";
    return s;
}

std::string FileOf(const std::string& name) {
    return "surfaces/" + name + ".json";
}
}  // namespace

SurfacePtr Surface::FromJson(const std::string& name, const std::string& text) {
    std::string error;
    auto rec = Platform::Assets::Parse<SurfaceRecord>(text, error);
    if (!rec) {
        Platform::Log::Error("Surface asset '" + name + "' is malformed: " + error);
        return nullptr;
    }
    Platform::AssetCheck check(FileOf(name));
    rec->Check(check);
    return FromRecord(name, *rec);
}

SurfacePtr Surface::Load(const std::string& name) {
    Platform::World* world = Platform::World::TryCurrent();
    // With no current world the cache is this local map, gone on return, so nothing is shared
    // between such calls.
    SurfaceCache local;
    auto& cache = world ? world->Get<SurfaceCache>().surfaces : local.surfaces;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    SurfacePtr s;
    if (auto rec = Platform::Assets::Load<SurfaceRecord>(FileOf(name))) s = FromRecord(name, *rec);
    if (!s) {
        Platform::Log::Warning("Surface '" + name + "' falls back to the default surface");
        s = std::make_shared<Surface>();
        s->name = name;
    }
    // The fallback is cached too, so a bad file is tried and warned about once per world.
    cache[name] = s;
    return s;
}

}  // namespace Racer
