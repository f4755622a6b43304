#include "audio/GameSounds.h"

#include "audio/GameAudio.h"

namespace Racer::GameSounds {

void Merged(int tier) {
    GameAudio::Get().MergeChime(tier);
}
void Mounted() {
    GameAudio::Get().Play(Sound::Mount);
}
void SoldBack() {
    GameAudio::Get().Play(Sound::Sell);
}
void LockedCell() {
    GameAudio::Get().Play(Sound::Locked);
}
// The countdown runs in game time, but its beeps are signals: they keep their pitch.
void StartLight() {
    GameAudio::Get().Play(Sound::StartBeep);
}
void Go() {
    GameAudio::Get().Play(Sound::Go);
}
void RaceEnded(bool won) {
    GameAudio::Get().Play(won ? Sound::Win : Sound::Lose);
}
void WheelTick() {
    GameAudio::Get().Play(Sound::WheelTick, 0.6f);
}

}  // namespace Racer::GameSounds
