#pragma once
// Flashes the damage screen when the player's car hits something hard enough to feel: a crash
// of at least `threshold` power flashes it by `factor`; scrapes below it only spark.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "race/management/DamageScreen.h"
#include "race/simulation/RaceCar.h"

namespace Racer {

class CrashDamage : public Platform::Behaviour {
public:
    Platform::Ref<RaceCar> car;
    Platform::Ref<DamageScreen> screen;
    // The crash power is about the closing speed in units a second: a traffic car rear-ended at
    // a lane change is about 3, a wall taken head-on at full speed 20 and more.
    float threshold = 4;
    float factor = 0.6f;

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("car", car);
        check.Require("screen", screen);
    }
    void Start() override;
    void OnDestroy() override;
    void Hit(float power);

private:
    int listener_ = -1;
    Platform::Ref<RaceCar> wiredTo_;
};

}  // namespace Racer
