#pragma once
// A knock for each contact of the body on this object, as loud as the impulse was hard. With a
// listener set (the player's car, for an opponent) it fades with distance like that car's engine.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class CollisionSound : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Transform> listener;  // none: heard as the player's own
    float nearDistance = 6;                       // no fade up to here, then near / distance

    void OnCollisionEnter(const Platform::Collision& collision) override;
};

}  // namespace Racer
