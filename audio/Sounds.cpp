/*
 * Builds each clip by starting from silence of the full length and adding tones and noise bursts
 * to it, each placed to end within that length. The one-shot effects share a final levelling and
 * declicking step, while the music and the engine are finished in their own helpers. Nothing is
 * cached here: each call to Synthesize makes a new clip.
 */
#include "audio/Sounds.h"

#include <cmath>
#include <memory>

#include "platform/audio/Synth.h"

namespace Racer {

using namespace Platform;
using Synth::Noise;
using Synth::Tone;
using Synth::Wave;

namespace {

// Equal-tempered semitones above a frequency.
float Semi(float base, float semitones) {
    // Twelve semitones double the frequency; 5 above 65.41 Hz gives about 87.3 Hz.
    return base * std::pow(2.0f, semitones / 12.0f);
}

AudioClip Music(int rate) {
    // Two bars at 120 beats a minute in C major: a bass on the beats, a plucked chord on the
    // off-beats and a small bell melody; eight beats make a loop of exactly four seconds.
    const float beat = 0.5f;
    // The last notes start at 3.5 s and the last chord at 3.75 s; the latest of them end at 3.975
    // s, inside the four seconds, so no note is cut where the loop wraps.
    AudioClip c = Synth::Silence("WorkshopMusic", 8 * beat, rate);
    const float bass[8] = {0, 0, 5, 5, 7, 7, 5, 4};  // C C F F G G F E, semitones over C2
    // One row serves two beats (i / 2): C, F, G and F major, in semitones above 261.6 Hz. The
    // melody counts from the same base, so its 12 is the C an octave higher.
    const float chords[4][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {5, 9, 12}};
    const float melody[8] = {12, 16, 17, 16, 19, 17, 16, 14};
    for (int i = 0; i < 8; ++i) {
        const float t = i * beat;
        Synth::Add(
            c, Tone{Wave::Triangle, t, beat * 0.95f, Semi(65.41f, bass[i]), Semi(65.41f, bass[i]), 0.45f, 0.005f, 4});
        // The chord starts half a beat after the bass and lasts 0.225 s, ending just before the
        // next beat.
        for (float n : chords[i / 2])
            Synth::Add(c, Tone{Wave::Square, t + beat * 0.5f, beat * 0.45f, Semi(261.6f, n), Semi(261.6f, n), 0.05f,
                               0.004f, 10});
        Synth::Add(
            c, Tone{Wave::Sine, t, beat * 0.9f, Semi(261.6f, melody[i]), Semi(261.6f, melody[i]), 0.22f, 0.004f, 5});
    }
    // Levelled below the 0.8 of the effects.
    Synth::Normalize(c, 0.6f);
    return c;
}

AudioClip EngineLoop(int rate) {
    // A buzzing idle at 40 Hz: whole periods only, so the loop joins without a click.
    const float f = 40;
    // Has to stay even: the lowest layer runs at half of f, so 20 periods (0.5 s) hold 10 whole
    // waves of it, while 21 would hold 10.5 and break the join. The 80 Hz layer fits 40.
    const int periods = 20;
    AudioClip c = Synth::Silence("Engine", periods / f, rate);
    Synth::Add(c, Tone{Wave::Saw, 0, periods / f, f, f, 0.5f, 0, 0});
    Synth::Add(c, Tone{Wave::Square, 0, periods / f, 2 * f, 2 * f, 0.2f, 0, 0});
    Synth::Add(c, Tone{Wave::Sine, 0, periods / f, 0.5f * f, 0.5f * f, 0.4f, 0, 0});
    Synth::Normalize(c, 0.7f);
    return c;
}

}  // namespace

AudioClip Synthesize(Sound sound, int rate) {
    AudioClip c;
    switch (sound) {
        case Sound::Tap:
            c = Synth::Silence("Tap", 0.05f, rate);
            Synth::Add(c, Tone{Wave::Sine, 0, 0.05f, 1800, 1200, 0.6f, 0.001f, 90});
            Synth::Add(c, Noise{0, 0.01f, 0.3f, 0.0005f, 300, 6000, 6000, 11});
            break;
        case Sound::MergeChime:
            c = Synth::Silence("MergeChime", 0.7f, rate);
            Synth::Add(c, Tone{Wave::Sine, 0, 0.7f, 880, 880, 0.5f, 0.002f, 6});
            Synth::Add(c, Tone{Wave::Sine, 0, 0.7f, 2640, 2640, 0.15f, 0.002f, 12});
            // Enters 0.06 s late, a fifth above the 880 Hz base; the 2640 Hz layer is three times
            // the base.
            Synth::Add(c, Tone{Wave::Sine, 0.06f, 0.64f, 1318.5f, 1318.5f, 0.35f, 0.002f, 7});
            break;
        case Sound::Mount:
            c = Synth::Silence("Mount", 0.22f, rate);
            Synth::Add(c, Tone{Wave::Sine, 0, 0.22f, 160, 90, 0.7f, 0.001f, 22});
            Synth::Add(c, Noise{0, 0.06f, 0.5f, 0.001f, 60, 2500, 800, 21});
            Synth::Add(c, Tone{Wave::Square, 0.015f, 0.04f, 420, 380, 0.12f, 0.001f, 60});
            break;
        case Sound::Coin:
            c = Synth::Silence("Coin", 0.09f, rate);
            Synth::Add(c, Tone{Wave::Sine, 0, 0.03f, 1975, 1975, 0.35f, 0.001f, 30});
            // The second, higher note starts just as the first ends, and together they fill the
            // 0.09 s.
            Synth::Add(c, Tone{Wave::Sine, 0.03f, 0.06f, 2637, 2637, 0.35f, 0.001f, 45});
            break;
        case Sound::Sell:
            c = Synth::Silence("Sell", 0.35f, rate);
            Synth::Add(c, Tone{Wave::Triangle, 0, 0.3f, 990, 440, 0.5f, 0.003f, 8});
            // The same 2637 Hz as the coin's second note, laid over the tail of the falling tone.
            Synth::Add(c, Tone{Wave::Sine, 0.2f, 0.15f, 2637, 2637, 0.3f, 0.001f, 30});
            break;
        case Sound::Locked:
            c = Synth::Silence("Locked", 0.18f, rate);
            Synth::Add(c, Tone{Wave::Sine, 0, 0.18f, 90, 60, 0.8f, 0.001f, 25});
            Synth::Add(c, Noise{0, 0.05f, 0.4f, 0.001f, 70, 500, 200, 31});
            break;
        case Sound::StartBeep:
            c = Synth::Silence("StartBeep", 0.2f, rate);
            Synth::Add(c, Tone{Wave::Square, 0, 0.2f, 660, 660, 0.25f, 0.002f, 4});
            break;
        case Sound::Go:
            c = Synth::Silence("Go", 0.6f, rate);
            // Twice the start beep's 660 Hz and three times as long, so the go stands out from the
            // lights before it.
            Synth::Add(c, Tone{Wave::Square, 0, 0.6f, 1320, 1320, 0.25f, 0.002f, 3});
            Synth::Add(c, Tone{Wave::Sine, 0, 0.6f, 660, 660, 0.2f, 0.002f, 3});
            break;
        case Sound::Nitro:
            c = Synth::Silence("Nitro", 0.9f, rate);
            Synth::Add(c, Noise{0, 0.9f, 0.9f, 0.15f, 2.5f, 300, 4000, 41});
            Synth::Add(c, Tone{Wave::Saw, 0, 0.9f, 80, 160, 0.15f, 0.1f, 3});
            break;
        case Sound::Knock:
            c = Synth::Silence("Knock", 0.14f, rate);
            Synth::Add(c, Tone{Wave::Sine, 0, 0.14f, 180, 110, 0.7f, 0.0005f, 35});
            Synth::Add(c, Noise{0, 0.04f, 0.6f, 0.0005f, 80, 3000, 1000, 51});
            break;
        case Sound::Win: {
            c = Synth::Silence("Win", 1.1f, rate);
            // A rising C major chord. Notes start 0.13 s apart and the short ones last 0.14 s, so
            // they overlap slightly; the last runs from 0.39 to 1.09 s.
            const float notes[4] = {523.3f, 659.3f, 784.0f, 1046.5f};
            for (int i = 0; i < 4; ++i) {
                const float len = i == 3 ? 0.7f : 0.14f;
                Synth::Add(c,
                           Tone{Wave::Square, i * 0.13f, len, notes[i], notes[i], 0.18f, 0.003f, i == 3 ? 3.0f : 6.0f});
                Synth::Add(c, Tone{Wave::Sine, i * 0.13f, len, notes[i], notes[i], 0.3f, 0.003f, i == 3 ? 3.0f : 6.0f});
            }
            break;
        }
        case Sound::Lose: {
            c = Synth::Silence("Lose", 1.1f, rate);
            const float notes[3] = {392.0f, 329.6f, 261.6f};
            for (int i = 0; i < 3; ++i) {
                const float len = i == 2 ? 0.6f : 0.22f;
                // The same kind of chord falling; the last note also sags by 6 percent, from 261.6
                // to about 245.9 Hz.
                const float end = i == 2 ? notes[i] * 0.94f : notes[i];
                Synth::Add(c, Tone{Wave::Triangle, i * 0.22f, len, notes[i], end, 0.45f, 0.004f, 3});
            }
            break;
        }
        case Sound::WheelTick:
            c = Synth::Silence("WheelTick", 0.025f, rate);
            Synth::Add(c, Tone{Wave::Square, 0, 0.025f, 3000, 2500, 0.25f, 0.0005f, 150});
            break;
        case Sound::WorkshopMusic:
            // The two loops return here, past the declicking below: their ends are meant to meet,
            // and they have been levelled already.
            return Music(rate);
        case Sound::Engine:
            return EngineLoop(rate);
        // The number of sounds, not a sound: no recipe runs and the clip stays without content.
        case Sound::Count:
            break;
    }
    Synth::Normalize(c, 0.8f);
    Synth::Declick(c);
    return c;
}

SoundClips SynthesizeAll(int rate) {
    SoundClips clips;
    // The index is the enum value, so a clip is found at size_t(sound), the same order GameAudio
    // uses for its own cache.
    for (std::size_t i = 0; i < clips.size(); ++i) clips[i] = std::make_shared<AudioClip>(Synthesize(Sound(i), rate));
    return clips;
}

}  // namespace Racer
