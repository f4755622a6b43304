#pragma once
// The horse that gallops beside the idle car: its figure's "boost" is the driver's speed, so its
// gait follows the car. While it lives, the main camera's follower frames a little further along
// z (both of its live offsets grow by (0, 0, 1.25)); it gives the nudge back when it goes.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class Driver;
class Follower;
class HorseGait;

class Horse : public Platform::Behaviour {
public:
    Platform::Ref<HorseGait> animator;
    Platform::Ref<Follower> f;
    Platform::Ref<Driver> driver;

    // The follower and the driver are found when it starts: the workshop builds its world before
    // the car and the camera's follower.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool nudged_ = false;
};

}  // namespace Racer
