#pragma once
// A nitro can lying on the track: it spins, its label bobs, and the player's car collects it.
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class BoosterTracker;

class Nitro : public Platform::Behaviour {
public:
    // The player's car object carries this name.
    static constexpr const char* playerName = "Me";

    Platform::Ref<Platform::Transform> bubble, text;
    Platform::Ref<BoosterTracker> tracker;
    float rpm = 10;
    Platform::Quaternion dr{1, 0, 0, 0};

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Racer
