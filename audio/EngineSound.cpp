/*
 * Keeps one looping engine voice per component and retunes it every frame. OnEnable starts the
 * voice at its standing-still values, Update measures speed, throttle and distance, and Drive
 * turns those into pitch and volume through three pure static functions. OnDisable fades the voice
 * out and drops its handle.
 */
#include "audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "audio/GameAudio.h"
#include "race/simulation/RaceCar.h"

namespace Racer {

using namespace Platform;

// The ratio may reach 1.5, so nitro still raises the pitch past top speed. With idle 0.8 and full
// 2.6, top speed at full throttle gives 0.8 + 1.8 + 0.15 = 2.75. A ratio that is not finite counts
// as standing still.
float EngineSound::Pitch(float speedRatio, float throttle, float idle, float full) {
    const float r = std::clamp(std::isfinite(speedRatio) ? speedRatio : 0.0f, 0.0f, 1.5f);
    const float t = std::clamp(std::isfinite(throttle) ? throttle : 0.0f, 0.0f, 1.0f);
    return idle + (full - idle) * r + 0.15f * t;
}

// Standing still gives 0.35, top speed 0.8, and the throttle adds 0.2 to reach full.
float EngineSound::Loudness(float speedRatio, float throttle) {
    const float r = std::clamp(std::isfinite(speedRatio) ? speedRatio : 0.0f, 0.0f, 1.0f);
    const float t = std::clamp(std::isfinite(throttle) ? throttle : 0.0f, 0.0f, 1.0f);
    return std::min(1.0f, 0.35f + 0.45f * r + 0.2f * t);
}

// With a near distance of 6, a car 12 away plays at half volume. A distance that is not finite
// gives no fade.
float EngineSound::DistanceGain(float distance, float nearDistance) {
    if (!std::isfinite(distance) || distance <= nearDistance) return 1;
    return nearDistance / distance;
}

void EngineSound::Drive(float speedRatio, float throttle, float distance) {
    Mixer& m = GameAudio::Get().mixer();
    m.SetPitch(voice_, Pitch(speedRatio, throttle, idlePitch, fullPitch));
    m.SetVolume(voice_, Loudness(speedRatio, throttle) * DistanceGain(distance, nearDistance), 0.05f);
}

void EngineSound::OnEnable() {
    GameAudio& audio = GameAudio::Get();
    PlayParams p;
    p.group = AudioGroup::Engine;
    p.loop = true;
    p.gameTime = true;
    p.volume = Loudness(0, 0);
    p.pitch = idlePitch;
    p.fadeIn = 0.3f;
    p.priority = 5;
    voice_ = audio.mixer().Play(audio.clip(Sound::Engine), p);
}

void EngineSound::OnDisable() {
    GameAudio::Get().mixer().Stop(voice_, 0.2f);
    voice_ = {};
}

void EngineSound::Update() {
    RaceCar* c = car.get();
    if (!c || !c->Motor() || !c->Motor()->body) return;
    // A top speed of zero or less is replaced by 1, which keeps the division defined.
    const float top = c->MaxSpeed() > 0 ? c->MaxSpeed() : 1.0f;
    const float ratio = Math3D::Magnitude(c->Motor()->velocity()) / top;
    float distance = 0;
    if (Transform* l = listener.get()) distance = Math3D::Magnitude(l->position() - c->Motor()->position());
    Drive(ratio, c->accelerate() ? 1.0f : 0.0f, distance);
}

void EngineSound::RequiredReferences(Platform::ReferenceCheck& check) const {
    check.Require("car", car);
}

}  // namespace Racer
