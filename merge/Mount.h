#pragma once
// One kind's place on a car: shows the model of the mounted tier. A blueprint of the mounted
// tier merges into it (one tier up); any other tier replaces it, and the replaced part comes
// back as a blueprint.
#include <optional>

#include "economy/Vehicle.h"
#include "merge/Outcome.h"
#include "merge/Upgrade.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class Blueprint;
class Part;

class Mount : public Platform::Behaviour {
public:
    Platform::Ref<Vehicle> car;
    UpgradePtr config;
    Platform::Ref<Platform::Transform> container;
    Platform::Ref<Platform::ParticleSystem> fx;
    bool animated = true;
    Platform::Ref<Part> current;
    // The mounted tier; -1 while being set up, 0 after removal.
    int Tier = 1;

    Part* part() const { return current.get(); }
    UpgradeType Type() const { return config ? config->Type() : UpgradeType::Engine; }
    float Power() const;
    float Price() const { return config ? config->BasePrice() * static_cast<float>(Tier) : 0.0f; }
    const UpgradePtr& Config() const { return config; }

    void RequiredReferences(Platform::ReferenceCheck& check) const override { check.Require("container", container); }

    // Mounts tier min(t, Max) (t > 0), the debug substitute (t < 0) or the empty model (t = 0).
    void Setup(int t);
    // Mounts a blueprint; none when refused: a top-tier blueprint dropped on the same top tier
    // has nothing to merge into, and stays with the caller unchanged.
    std::optional<Outcome> Apply(Blueprint* blueprint, bool force);
    // Mounts a ready part; unless forced, refused when it is not above the mounted tier.
    bool Apply(Part* part, bool force);
    // Takes the mounted part off (it shrinks away); Tier 0.
    void Remove();
    // Mounts the empty model.
    void Reset();
    void Upgrade();
    void Downgrade();

private:
    void Place(Part& part);
    void Discard(Platform::Ref<Blueprint> b);
};

}  // namespace Racer
