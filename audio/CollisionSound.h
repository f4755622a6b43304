#pragma once
// A knock for each contact of the body on this object, as loud as the impulse was hard.
#include "platform/runtime/Behaviour.h"

namespace Racer {

class CollisionSound : public Platform::Behaviour {
public:
    void OnCollisionEnter(const Platform::Collision& collision) override;
};

}  // namespace Racer
