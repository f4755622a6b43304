#pragma once
// A race car's engine as one continuous voice: higher and louder with speed, a little more
// with the throttle held. With a listener set (the player's car, for an opponent) it fades
// with the distance between them. The voice follows the time scale like the race.
#include "platform/audio/Mixer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/Transform.h"

namespace Racer {

class RaceCar;

class EngineSound : public Platform::Behaviour {
public:
    Platform::Ref<RaceCar> car;
    Platform::Ref<Platform::Transform> listener;  // none: heard as the player's own
    float idlePitch = 0.8f;
    float fullPitch = 2.6f;
    float nearDistance = 6;  // no fade up to here, then volume falls as near / distance

    // speedRatio: speed over top speed (above 1 with nitro); throttle 0 .. 1.
    static float Pitch(float speedRatio, float throttle, float idle, float full);
    static float Loudness(float speedRatio, float throttle);
    static float DistanceGain(float distance, float nearDistance);

    // Sets the running voice from a speed ratio, a throttle and a distance to the listener.
    void Drive(float speedRatio, float throttle, float distance);
    Platform::VoiceId voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RequiredReferences(Platform::ReferenceCheck& check) const override;

private:
    Platform::VoiceId voice_;
};

}  // namespace Racer
