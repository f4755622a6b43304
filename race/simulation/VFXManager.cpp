/*
 * Turns driving state into particle and trail settings. Run passes the ground probe and the
 * dragging amount through SmokeRate and SplatRate and places the tyre trails with a ray per wheel,
 * while Sparks handles collisions separately. Effects whose reference is empty are skipped. Setup
 * fetches the renderers from the smoke and splat systems, so those have to be assigned before it
 * is called.
 */
#include "race/simulation/VFXManager.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "race/simulation/CarMath.h"
#include "race/simulation/WheelManager.h"
#include "utility/math/FloatExtensions.h"

using namespace Platform;

namespace Racer {

namespace {
// Zero at a traction of 1 and rising fast below it: 0.5 gives 1 - 0.125 = 0.875. The caller must
// pass a surface.
float Loose(const Surface* s) {
    const float t = s->tractionFactor;
    return 1 - t * t * t;
}
}  // namespace

// Dragging up to 0.25 adds nothing, 1.25 gives 16, and from 4.25 on the first term stays at 32.
float VFXManager::SmokeRate(float dragging, const Surface* surface) {
    float rate = 16 * std::sqrt(std::clamp(dragging - 0.25f, 0.0f, 4.0f));
    if (surface) rate += 32 * Loose(surface);
    return rate;
}

float VFXManager::SplatRate(float dragging, const Surface* surface) {
    return surface ? 6 * std::max(dragging, 1.0f) * Loose(surface) : 0.0f;
}

int VFXManager::SparkCount(float power) {
    // The sparks come in steps of five: power 2.4 rounds 2.3 to 2 and gives 10.
    return 5 * Utility::Math::Round(power - 0.1f);
}

void VFXManager::Setup(const MaterialPtr& splatMat) {
    if (smoke) smokeRenderer = smoke->GetComponent<ParticleSystemRenderer>();
    if (splat) splatRenderer = splat->GetComponent<ParticleSystemRenderer>();
    if (splatRenderer && splatMat) splatRenderer->SetSharedMaterial(splatMat);
}

void VFXManager::Run(const TouchInfo& touch, const WheelManager* wheels, float dragging, float no2, bool running) {
    d = dragging;
    if (wheels) {
        const Vector3 down = CarMath::Normalise(Physics::gravity());
        const Transform& frame = wheels->transform();
        const auto all = wheels->All();
        for (size_t i = 0; i < all.size(); ++i) {
            // Trails and wheels are paired by index, so both must keep the same order.
            TrailRenderer* trail = trails[i].get();
            Wheel* wheel = all[i];
            if (!trail || !wheel) continue;
            RaycastHit hit;
            // The ray reaches 0.05 past the radius, so a wheel just above the ground still leaves
            // marks.
            const bool hitGround = Physics::Raycast(wheel->position(), down, hit, wheel->radius + 0.05f, touch.layers);
            if (hitGround) {
                Transform& t = trail->transform();
                trail->widthMultiplier = wheel->radius - 0.24f;
                t.SetPosition(hit.point + 0.05f * hit.normal + 0.05f * frame.forward());
                // Wide wheels leave their marks under their outer edge.
                const float x = frame.InverseTransformPoint(wheel->position()).x;
                // Must follow SetPosition, which would overwrite it. The sign of x picks the side:
                // radius 0.46 and x 0.8 shift by 4 * 0.1 * 0.8 = 0.32.
                t.localPosition.x += 4 * std::max(wheel->radius - 0.36f, 0.0f) * x;
                t.SetRotation(Math3D::LookRotation(-hit.normal));
            }
            trail->emitting = running && hitGround && dragging > 0.2f;
        }
    }
    if (smoke) {
        smoke->emission.enabled = touch.touching;
        smoke->emission.rateOverDistance = SmokeRate(dragging, touch.surface.get());
        if (touch.surface) smoke->main.startColor = touch.surface->dustColor;
    }
    if (splat) {
        splat->emission.enabled = touch.touching;
        splat->emission.rateOverDistance = SplatRate(dragging, touch.surface.get());
    }
    if (boost) {
        boost->emission.enabled = no2 > 0;
        boost->emission.rateOverDistance = 8 * no2;
    }
}

void VFXManager::Sparks(const std::vector<ContactPoint>& contacts, float power) {
    if (!sparks) return;
    for (const ContactPoint& c : contacts) {
        sparks->transform().SetPosition(c.point);
        sparks->transform().SetRotation(Math3D::LookRotation(c.normal));
        // An existing burst is reused so that its other settings survive; just the count changes.
        auto burst = sparks->emission.burstCount() > 0 ? sparks->emission.GetBurst(0) : ParticleSystem::Burst{};
        burst.count = SparkCount(power);
        sparks->emission.SetBurst(0, burst);
        sparks->Play();
    }
}

}  // namespace Racer
