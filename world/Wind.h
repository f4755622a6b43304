#pragma once
// Wind streaks that follow the idle car: faster and denser the faster the car goes.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Platform {
class ParticleSystem;
}

namespace Racer {

class Driver;

class Wind : public Platform::Behaviour {
public:
    Platform::Ref<Driver> driver;
    Platform::Ref<Platform::ParticleSystem> wind;

    void Awake() override;
    void Update() override;
};

}  // namespace Racer
