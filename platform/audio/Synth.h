#pragma once
// Building blocks for sounds made in code: oscillators, noise, envelopes and a one-pole
// filter, writing into (adding to) a clip's samples. Deterministic: the noise has its own
// seeded generator, so the same recipe always gives the same samples.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform::Synth {

enum class Wave { Sine, Square, Saw, Triangle };

// A clip of `seconds` of silence at `sampleRate`.
AudioClip Silence(const char* name, float seconds, int sampleRate);

struct Tone {
    Wave wave = Wave::Sine;
    float start = 0;      // seconds into the clip
    float length = 0.1f;  // seconds
    float from = 440;     // frequency at the start, Hz
    float to = 440;       // at the end (an exponential glide)
    float gain = 0.5f;
    float attack = 0.003f;  // linear rise, seconds
    float decay = 8;        // exponential fall rate per second after the attack (0: flat)
};
// Adds a tone; the end of the clip cuts it.
void Add(AudioClip& clip, const Tone& tone);

struct Noise {
    float start = 0;
    float length = 0.1f;
    float gain = 0.5f;
    float attack = 0.002f;
    float decay = 20;
    // One-pole low-pass corner in Hz, gliding from `from` to `to` (0: unfiltered).
    float from = 0;
    float to = 0;
    std::uint32_t seed = 1;
};
void Add(AudioClip& clip, const Noise& noise);

// Scales the clip so its largest magnitude is `peak`.
void Normalize(AudioClip& clip, float peak);
// Short linear ramps at both ends against clicks.
void Declick(AudioClip& clip, float seconds = 0.002f);

}  // namespace Platform::Synth
