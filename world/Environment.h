#pragma once
// A place: the look and feel of the workshop treadmill and of the race track. One data asset
// per place, loaded from assets/environments/<name>.json; its name is the display name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "merge/UpgradeStatus.h"
#include "platform/math/Types.h"
#include "platform/runtime/World.h"
#include "utility/math/Band.h"
#include "world/Surface.h"

namespace Platform {
class Material;
}

namespace Racer {

struct EnvironmentRecord;

class Environment {
public:
    enum class Mode : std::int32_t { Race = 0, Merge = 1 };
    // Levels per stage.
    static constexpr int count = 5;

    std::string name;
    std::shared_ptr<Platform::Material> groundMaterial;
    std::shared_ptr<Platform::Material> skyboxMaterial;
    // The workshop's land beside the road (the ground colour unless the place gives one).
    std::shared_ptr<Platform::Material> vergeMaterial;
    SurfacePtr groundSurface;
    Platform::Color fogColor{0.7f, 0.8f, 0.9f, 1};
    Utility::Math::Band mergeSceneFog{60, 100};  // fog start .. end distance
    Utility::Math::Band raceSceneFog{60, 100};
    float rotation = 5;
    float density = 0;
    float groundHeight = 0;
    float steepness = 0;
    float curviness = 0;
    float traffic = 0;
    float gravityFactor = 1;
    std::vector<Platform::Template> objects;

    // What the materials are made from.
    Platform::Color groundColor{0.4f, 0.6f, 0.3f, 1};
    Platform::Color vergeColor{0.4f, 0.6f, 0.3f, 1};
    Platform::Color skyTopColor{0.35f, 0.55f, 0.9f, 1};
    Platform::Color skyHorizonColor{0.8f, 0.88f, 0.95f, 1};
    std::vector<std::string> objectNames;  // the resources `objects` were taken from

    // The tiers of an opponent of level lvl.
    UpgradeStatus Next(int lvl) const { return UpgradeStatus::ForLevel(lvl); }
    // A uniformly random entry of `objects`; an empty template when there are none.
    Platform::Template GetObject() const;
    // Sky, fog and gravity for the given scene.
    void Setup(Mode mode) const;
    // (Re)makes groundMaterial and skyboxMaterial from the colours.
    void MakeMaterials();

    // The asset of that name (read once per world, see Platform::Assets). A missing or
    // malformed file logs an error and gives the default place under that name; a value out of
    // its range (EnvironmentRecord::Check) is logged and takes its default. Prop names are
    // looked up among the running world's resources; unknown names are logged and skipped.
    static std::shared_ptr<Environment> Load(const std::string& name);
    // From an asset's text, range-checked as a load is; none (logged) when it does not fit.
    static std::shared_ptr<Environment> FromJson(const std::string& name, const std::string& text);
    static std::shared_ptr<Environment> FromRecord(const std::string& name, const EnvironmentRecord& record);
};

using EnvironmentPtr = std::shared_ptr<Environment>;

}  // namespace Racer
