#pragma once
// The drop target on the car: the grid hands it the blueprints released over the car.
#include <optional>
#include <vector>

#include "merge/Outcome.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"

namespace Racer {

class Blueprint;
class MergeSystem;
class Mount;
class UpgradeSystem;

class UpgradeDelegate : public Platform::Behaviour {
public:
    Platform::Ref<UpgradeSystem> system;
    Platform::Ref<MergeSystem> merger;
    Platform::Ref<Platform::Camera> mainCam;
    // The car's pickable shapes.
    Platform::Ref<Platform::Collider> engine, wheel, body, holder;

    UpgradeSystem* System() const { return system.get(); }
    std::vector<Mount*> mounts() const;

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("system", system);
        check.Require("merger", merger);
    }

    // None while disabled (the tutorial holds the car back at times) or without a mount of the
    // blueprint's kind.
    std::optional<Outcome> Hold(Blueprint* pick);
};

}  // namespace Racer
