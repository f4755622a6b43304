/*
 * Animates a pickup and hands a can to the tracker when the player's car touches it. The trigger
 * handler disables the component first, then shrinks the object on the car and destroys it.
 */
#include "race/management/Nitro.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "race/management/BoosterTracker.h"
#include "race/simulation/Motor.h"

namespace Racer {

void Nitro::Awake() {
    // Worked out once, so later changes to rpm have no effect; 10 gives about 0.167 degrees a
    // frame.
    dr = Platform::Math3D::Euler(0, rpm * 0.01667f, 0);
}

void Nitro::Update() {
    // A fixed turn per frame, not per second.
    if (bubble) bubble->localRotation = bubble->localRotation * dr;
    if (text) {
        // The squared sine moves the label between 3.25 and 3.52 once a second.
        const float s = std::sin(3.14159265f * Platform::Time::timeSinceLevelLoad());
        text->localPosition = {0, 0.27f * s * s + 3.25f, 0};
    }
}

void Nitro::OnTriggerEnter(Platform::Collider& other) {
    // Keeps a second collider of the same car from collecting the can again while it shrinks.
    if (!enabled()) return;
    Platform::Log::Info("NITRO!");
    const Motor* motor = other.gameObject().GetComponent<Motor>();
    if (!motor) {
        if (Platform::Rigidbody* body = other.attachedRigidbody()) motor = body->gameObject().GetComponent<Motor>();
    }
    if (!motor || !motor->car || motor->car->gameObject().name != playerName) return;
    SetEnabled(false);
    Platform::Log::Info("Adding...");
    if (tracker) tracker->AddCan();
    Platform::Transform& can = transform();
    // Parented to the car so that it travels along while shrinking.
    can.SetParent(&motor->car->transform());
    Platform::Tweens::Complete(&can, false);
    Platform::Ref<Platform::GameObject> self = &gameObject();
    Platform::Tweens::Scale(can, 0.0f, 0.36f).OnComplete([self] {
        if (self) Platform::Destroy(self.get());
    });
}

}  // namespace Racer
