/*
 * Builds sounds by arithmetic on a clip's sample array. Silence fixes the length and rate first;
 * the Add overloads then sum tones and noise into the samples already there, cutting off whatever
 * falls outside, as nothing here grows a clip. Sums are not clamped, so Normalize belongs after
 * the last Add to bring the peak to a known level.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform::Synth {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float Shape(Wave w, float phase) {  // phase in 0 .. 1
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Triangle:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    }
    return 0;
}

float Envelope(float t, float attack, float decay) {
    // Rises linearly to 1, then decays from there: with attack 0.01 and decay 10, the level at
    // 0.11 s is exp(-1), about 0.37. A decay of 0 holds full level.
    if (attack > 0 && t < attack) return t / attack;
    return decay > 0 ? std::exp(-decay * (t - attack)) : 1.0f;
}

// Range of sample indices covered by [start, start + length) inside the clip.
void Span(const AudioClip& c, float start, float length, size_t& a, size_t& b) {
    const float sr = float(c.sampleRate);
    // At 48000 Hz, start 0.25 and length 0.5 give indices 12000 up to 36000. Both ends are capped
    // at the clip's size.
    a = std::min(c.samples.size(), size_t(std::max(0.0f, start) * sr));
    b = std::min(c.samples.size(), size_t(std::max(0.0f, start + length) * sr));
}
}  // namespace

AudioClip Silence(const char* name, float seconds, int sampleRate) {
    AudioClip c;
    c.name = name;
    c.sampleRate = sampleRate;
    c.samples.assign(size_t(std::max(0.0f, seconds) * float(sampleRate)), 0.0f);
    return c;
}

void Add(AudioClip& clip, const Tone& t) {
    size_t a, b;
    Span(clip, t.start, t.length, a, b);
    const float sr = float(clip.sampleRate);
    // Pitch glides by equal ratios: from 220 to 880 it passes 440 halfway. Without two positive
    // ends the ratio is 1 and the frequency stays at its start value.
    const float ratio = t.from > 0 && t.to > 0 ? t.to / t.from : 1.0f;
    double phase = 0;
    for (size_t i = a; i < b; ++i) {
        const float time = float(i - a) / sr;
        const float u = t.length > 0 ? time / t.length : 0;
        const float f = t.from * std::pow(ratio, u);
        clip.samples[i] += t.gain * Envelope(time, t.attack, t.decay) * Shape(t.wave, float(phase));
        // Phase is accumulated rather than computed from time, so the wave stays continuous while
        // the frequency changes.
        phase += f / sr;
        phase -= std::floor(phase);
    }
}

void Add(AudioClip& clip, const Noise& n) {
    size_t a, b;
    Span(clip, n.start, n.length, a, b);
    const float sr = float(clip.sampleRate);
    // A xorshift state of 0 would stay 0 forever.
    std::uint32_t state = n.seed ? n.seed : 1;
    float low = 0;
    for (size_t i = a; i < b; ++i) {
        // xorshift32: cheap, and fixed by the seed
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float s = float(state) / 2147483648.0f - 1.0f;
        const float time = float(i - a) / sr;
        if (n.from > 0) {
            const float u = n.length > 0 ? time / n.length : 0;
            const float corner = n.from + (n.to - n.from) * u;
            // One-pole low-pass whose corner moves linearly across the noise; the floor of 1 Hz
            // keeps the coefficient above zero.
            const float k = 1.0f - std::exp(-kTwoPi * std::max(corner, 1.0f) / sr);
            low += k * (s - low);
            s = low;
        }
        clip.samples[i] += n.gain * Envelope(time, n.attack, n.decay) * s;
    }
}

void Normalize(AudioClip& clip, float peak) {
    float m = 0;
    for (float s : clip.samples) m = std::max(m, std::abs(s));
    // A silent or empty clip has no peak to divide by.
    if (m <= 0) return;
    const float k = peak / m;
    for (float& s : clip.samples) s *= k;
}

void Declick(AudioClip& clip, float seconds) {
    // Half the clip at most, so the two ramps never overlap. With n = 4 the gains from either end
    // are 0, 0.25, 0.5 and 0.75.
    const size_t n = std::min(clip.samples.size() / 2, size_t(seconds * float(clip.sampleRate)));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        clip.samples[i] *= g;
        clip.samples[clip.samples.size() - 1 - i] *= g;
    }
}

}  // namespace Platform::Synth
