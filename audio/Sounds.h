#pragma once
// The game's sounds, each made from a recipe at start-up (no sound files ship with the game).
#include <array>
#include <cstddef>

#include "platform/audio/AudioClip.h"

namespace Racer {

enum class Sound : std::size_t {
    Tap,
    MergeChime,  // played higher for each tier
    Mount,
    Coin,
    Sell,
    Locked,
    StartBeep,
    Go,
    Nitro,
    Knock,  // louder for harder hits
    Win,
    Lose,
    WheelTick,
    WorkshopMusic,  // a seamless loop
    Engine,         // a seamless loop, pitched by speed
    Count
};

using SoundClips = std::array<Platform::AudioClipPtr, std::size_t(Sound::Count)>;

// Makes one sound.
Platform::AudioClip Synthesize(Sound sound, int sampleRate);
// Makes all of them.
SoundClips SynthesizeAll(int sampleRate);

}  // namespace Racer
