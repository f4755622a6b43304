/*
 * Casts a single ray for ground and packs the result. Probe takes its direction from
 * ProbeDirection, and a hit object without a SurfaceProvider still counts as touching, just with
 * no surface or curve.
 */
#include "race/simulation/TouchInfo.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "race/simulation/CarMath.h"
#include "race/simulation/SurfaceProvider.h"

using namespace Platform;

namespace Racer {

Vector3 TouchInfo::ProbeDirection(const Vector3& gravity, const Vector3& lean) {
    // With gravity straight down and lean (0.25, 0, 0), the sum is (-1, -1, 0), a ray 45 degrees
    // off vertical.
    return CarMath::Normalise(CarMath::Normalise(gravity) - 4.0f * lean);
}

TouchInfo TouchInfo::Probe(const Vector3& origin, const Vector3& lean, float reach, int layers) {
    TouchInfo t;
    t.layers = layers;
    const Vector3 dir = ProbeDirection(Physics::gravity(), lean);
    RaycastHit hit;
    if (Physics::Raycast(origin, dir, hit, reach, layers)) {
        t.touching = true;
        t.normal = hit.normal;
        t.point = hit.point;
        t.distance = hit.distance;
        if (GameObject* go = hit.gameObject())
            if (auto* provider = go->GetComponent<SurfaceProvider>()) {
                t.surface = provider->surface;
                t.curve = provider->curve;
            }
    } else {
        t.point = origin;
        t.distance = reach;
    }
    return t;
}

}  // namespace Racer
