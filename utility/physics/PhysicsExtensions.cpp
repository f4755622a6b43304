/*
 * Runs ray and sphere casts from one set of options and reports each result twice: through a
 * handler and as the return value. Exactly one branch is taken per cast, and its handler runs
 * before the function returns. The ray form can also record a coloured debug line, which is stored
 * before the handler is called.
 */
#include "utility/physics/PhysicsExtensions.h"

#include <cmath>

#include "utility/physics/DebugDraw.h"

namespace Racer {

namespace Utility::Experimental::Physics {

Sphere::Sphere(const Platform::Vector3& o, const Platform::Vector3& d, float r) : origin(o), radius(r) {
    const float len = glm::length(d);
    // Lengths up to 1e-5 give a zero direction instead of a division by almost nothing.
    direction = len <= 1e-5f ? Platform::Vector3(0, 0, 0) : d / len;
}

Platform::Ray Sphere::ray() const {
    Platform::Ray r;
    r.origin = origin;
    r.direction = direction;
    return r;
}

bool Cast(const Platform::Ray& ray, const OnHit& hit, const OnMiss& miss, const CastOptions& options) {
    Platform::RaycastHit record;
    const bool found = Platform::Physics::Raycast(ray, record, options.maxDistance, options.mask, options.interaction);
    if (options.debug) {
        if (found) {
            // Green for a near hit, turning towards red near the end of the range.
            const float hue = (1 - record.distance / options.maxDistance) * 0.3f;
            // A hit at half the range gets hue 0.15; with an infinite range the quotient is 0, so
            // hue stays 0.3.
            DebugDraw::Line(ray.origin, ray.GetPoint(record.distance), Platform::Color::HSVToRGB(hue, 1, 1));
        } else {
            DebugDraw::Line(ray.origin, ray.GetPoint(options.maxDistance), Platform::Color::red());
        }
    }
    if (found) {
        // Calling an empty std::function throws, hence the check.
        if (hit) hit(record);
    } else if (miss) {
        miss();
    }
    return found;
}

bool Cast(const Sphere& sphere, const OnHit& hit, const OnMiss& miss, const CastOptions& options) {
    Platform::RaycastHit record;
    const bool found = Platform::Physics::SphereCast(sphere.origin, sphere.radius, sphere.direction, record,
                                                     options.maxDistance, options.mask, options.interaction);
    if (found) {
        if (hit) hit(record);
    } else if (miss) {
        miss();
    }
    return found;
}

}  // namespace Utility::Experimental::Physics

}  // namespace Racer
