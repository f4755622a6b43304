#pragma once
// What a race car's collision response needs of a traffic car it rams: whether it is on
// screen, a push, and a stop. The traffic car provides it.
#include "platform/math/Types.h"
#include "platform/physics/Rigidbody.h"

namespace Racer {

class TrafficBody {
public:
    // The weight class a race car's collision response uses for traffic.
    static constexpr float kBuild = 5000;

    virtual ~TrafficBody() = default;
    // Seen by some camera.
    virtual bool isVisible() const = 0;
    virtual void AddForceAtPosition(const Platform::Vector3& force, const Platform::Vector3& position,
                                    Platform::ForceMode mode) = 0;
    // Stops driving for a while.
    virtual void Stop() = 0;
};

}  // namespace Racer
