/*
 * Mounts engine, wheels and body by tier and turns the tiers into race statistics. Build sets up
 * the mounts first, then gives an ICarSetup on the same object the engine and wheels parts, and
 * last the numbers. Top speed comes from the requested tiers, the other two from what the mounts
 * report, so they follow Build.
 */
#include "merge/CarBuilder.h"

#include <algorithm>
#include <string>

#include "merge/ICarSetup.h"
#include "merge/Part.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

void CarBuilder::Awake() {
    if (autoBuild) Build(0.5f);
}

float CarBuilder::MountedTier(const Platform::Ref<Mount>& m) {
    // Without the clamp a wheel tier of -1 would be squared in Handling and add 2.25.
    const Mount* mount = m.get();
    return mount ? static_cast<float>(std::max(mount->Tier, 0)) : 0.0f;
}

void CarBuilder::Build(float factor) {
    if (Mount* m = engine.get()) {
        m->Setup(tiers[0]);
        if (Part* p = m->part()) p->SetEnabled(true);
    }
    if (Mount* m = wheels.get()) m->Setup(tiers[1]);
    if (Mount* m = body.get()) {
        m->Setup(tiers[2]);
        if (Part* p = m->part()) p->SetEnabled(true);
    }
    if (auto* car = gameObject().GetComponent<ICarSetup>()) {
        if (Mount* m = engine.get())
            if (Part* p = m->part()) car->TakeEngine(*p);
        if (Mount* m = wheels.get())
            if (Part* p = m->part()) car->TakeWheels(*p);
        car->Setup(static_cast<float>(MaxSpeed(factor)), static_cast<float>(Handling()),
                   static_cast<float>(Constitution()));
    }
}

int CarBuilder::MaxSpeed(float factor) const {
    const float e = static_cast<float>(tiers[0]), w = static_cast<float>(tiers[1]), b = static_cast<float>(tiers[2]);
    // With turbo 0, factor 0.5 and tiers 4, 2, 4: 67 x 0.5 x 0.5 = 16.75, giving 17.
    const int total = Utility::Math::Round(((turbo + 1) * 36 + 7.75f * e + 1.5f * w - 0.75f * b) * 0.5f * factor);
    Platform::Log::Debug("Max speed of tiers " + std::to_string(tiers[0]) + ", " + std::to_string(tiers[1]) + ", " +
                         std::to_string(tiers[2]) + ": " + std::to_string(total));
    return total;
}

int CarBuilder::Handling() const {
    const float e = MountedTier(engine), w = MountedTier(wheels), b = MountedTier(body);
    // Mounted tiers 4, 2, 4 give 20 - 1 + 9 + 3 = 31.
    return Utility::Math::Round(20 - 0.25f * e + 2.25f * w * w + 0.75f * b);
}

int CarBuilder::Constitution() const {
    const float e = MountedTier(engine), w = MountedTier(wheels), b = MountedTier(body);
    // The same tiers sum to 46, squared 2116.
    const float s = e + 10 + 2 * w + 7 * b;
    return Utility::Math::Round(s * s);
}

}  // namespace Racer
