#pragma once
// A piece of scenery that the treadmill moves and re-dresses for the current place.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Transform.h"
#include "world/Environment.h"

namespace Racer {

class EnvironmentElement : public Platform::Behaviour {
public:
    EnvironmentPtr env;
    Platform::Transform* t = nullptr;  // own transform, cached when enabled

    void OnEnable() override { t = &transform(); }

    Platform::Vector3 localPosition() const { return transform().localPosition; }
    void SetLocalPosition(const Platform::Vector3& p) { transform().localPosition = p; }

    // Re-dress for place e; the base only remembers it.
    virtual void Reset(const EnvironmentPtr& e) {
        if (env != e) env = e;
    }
};

}  // namespace Racer
