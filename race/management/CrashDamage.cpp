/*
 * Subscribes Hit to the car's crash event and unsubscribes on destruction.
 */
#include "race/management/CrashDamage.h"

namespace Racer {

void CrashDamage::Start() {
    if (RaceCar* c = car.get()) {
        listener_ = c->OnCrash.AddListener([this](float power) { Hit(power); });
        wiredTo_ = c;
    }
}

void CrashDamage::OnDestroy() {
    // Uses the car subscribed to in Start, since the public `car` may have been reassigned.
    if (RaceCar* c = wiredTo_.get(); c && listener_ >= 0) c->OnCrash.RemoveListener(listener_);
    listener_ = -1;
}

void CrashDamage::Hit(float power) {
    // Written as a negated >= so that a NaN power is rejected too.
    if (!isActiveAndEnabled() || !(power >= threshold)) return;
    if (DamageScreen* s = screen.get()) s->Damage(factor);
}

}  // namespace Racer
