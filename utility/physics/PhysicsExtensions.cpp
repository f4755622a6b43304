#include "utility/physics/PhysicsExtensions.h"

#include <cmath>

#include "utility/physics/DebugDraw.h"

namespace Utility::Experimental::Physics {

Sphere::Sphere(const Engine::Vector3& o, const Engine::Vector3& d, float r) : origin(o), radius(r) {
    const float len = glm::length(d);
    direction = len <= 1e-5f ? Engine::Vector3(0, 0, 0) : d / len;
}

Engine::Ray Sphere::ray() const {
    Engine::Ray r;
    r.origin = origin;
    r.direction = direction;
    return r;
}

bool Cast(const Engine::Ray& ray, const OnHit& hit, const OnMiss& miss, const CastOptions& options) {
    Engine::RaycastHit record;
    const bool found = Engine::Physics::Raycast(ray, record, options.maxDistance, options.mask, options.interaction);
    if (options.debug) {
        if (found) {
            // Green for a near hit, turning towards red near the end of the range.
            const float hue = (1 - record.distance / options.maxDistance) * 0.3f;
            DebugDraw::Line(ray.origin, ray.GetPoint(record.distance), Engine::Color::HSVToRGB(hue, 1, 1));
        } else {
            DebugDraw::Line(ray.origin, ray.GetPoint(options.maxDistance), Engine::Color::red());
        }
    }
    if (found) {
        if (hit) hit(record);
    } else if (miss) {
        miss();
    }
    return found;
}

bool Cast(const Sphere& sphere, const OnHit& hit, const OnMiss& miss, const CastOptions& options) {
    Engine::RaycastHit record;
    const bool found = Engine::Physics::SphereCast(sphere.origin, sphere.radius, sphere.direction, record,
                                                   options.maxDistance, options.mask, options.interaction);
    if (found) {
        if (hit) hit(record);
    } else if (miss) {
        miss();
    }
    return found;
}

}  // namespace Utility::Experimental::Physics
