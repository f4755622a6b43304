/*
 * Compares the nitro amount with the previous frame's and whooshes on a jump. Start takes the
 * initial amount as the baseline, and draining lowers it each frame.
 */
#include "audio/NitroSound.h"

#include "audio/GameAudio.h"
#include "race/simulation/RaceCar.h"

namespace Racer {

void NitroSound::Start() {
    if (RaceCar* c = car.get()) last_ = c->no2();
}

void NitroSound::Update() {
    RaceCar* c = car.get();
    if (!c) return;
    const float now = c->no2();
    if (now > last_ + threshold) GameAudio::Get().PlayInGame(Sound::Nitro, 0.9f);
    last_ = now;
}

void NitroSound::RequiredReferences(Platform::ReferenceCheck& check) const {
    check.Require("car", car);
}

}  // namespace Racer
