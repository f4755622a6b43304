#pragma once
// Casts described once as options, with what to do on a hit and on a miss.
#include <functional>

#include "platform/math/Ray.h"
#include "platform/math/Types.h"
#include "platform/physics/Physics.h"

namespace Racer {

namespace Utility::Experimental::Physics {

struct CastOptions {
    float maxDistance = Platform::Physics::Infinity;
    int mask = Platform::Physics::DefaultRaycastLayers;
    Platform::QueryTriggerInteraction interaction = Platform::QueryTriggerInteraction::UseGlobal;
    bool debug = false;

    CastOptions() = default;
    CastOptions(float maxDistance_, int mask_, Platform::QueryTriggerInteraction interaction_, bool debug_)
        : maxDistance(maxDistance_), mask(mask_), interaction(interaction_), debug(debug_) {}
};

struct Sphere {
    Platform::Vector3 origin{0, 0, 0};
    Platform::Vector3 direction{0, 0, 0};  // unit length, or zero
    float radius = 0;

    Sphere() = default;
    Sphere(const Platform::Vector3& o, const Platform::Vector3& d, float r);
    Platform::Ray ray() const;
};

using OnHit = std::function<void(const Platform::RaycastHit&)>;
using OnMiss = std::function<void()>;

// True on a hit. The hit handler gets the nearest hit; the miss handler runs otherwise.
// Either may be empty. With options.debug the ray is drawn (see DebugDraw).
bool Cast(const Platform::Ray& ray, const OnHit& hit, const OnMiss& miss, const CastOptions& options);
// The same with the sphere swept along its direction; options.debug is not used.
bool Cast(const Sphere& sphere, const OnHit& hit, const OnMiss& miss, const CastOptions& options);

}  // namespace Utility::Experimental::Physics

}  // namespace Racer
