// The sound's costs: the audio callback mixing one 10 ms buffer with 8 voices playing (goal
// 0.2 ms), and making every sound of the game at start-up (goal 50 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/Sounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"

using namespace Platform;

namespace {

void MixTenMilliseconds(benchmark::State& state) {
    const Racer::SoundClips clips = Racer::SynthesizeAll(Audio::sampleRate);
    Mixer mixer(Audio::sampleRate);
    mixer.SetTimeScale(0.8f);
    // Eight looping voices at different pitches, half of them in game time: every voice
    // resamples, so this is the dearest case.
    const Racer::Sound sounds[8] = {Racer::Sound::Engine, Racer::Sound::Engine,    Racer::Sound::WorkshopMusic,
                                    Racer::Sound::Nitro,  Racer::Sound::Knock,     Racer::Sound::Coin,
                                    Racer::Sound::Tap,    Racer::Sound::MergeChime};
    for (int i = 0; i < 8; ++i) {
        PlayParams p;
        p.loop = true;
        p.pitch = 0.7f + 0.13f * float(i);
        p.gameTime = i % 2 == 0;
        p.volume = 0.5f;
        mixer.Play(clips[size_t(sounds[i])], p);
    }
    std::vector<float> buffer(Audio::sampleRate / 100);
    for (auto _ : state) {
        mixer.Render(buffer.data(), int(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.counters["voices"] = mixer.activeVoices();
}
BENCHMARK(MixTenMilliseconds)->Unit(benchmark::kMicrosecond);

void SynthesizeAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        Racer::SoundClips clips = Racer::SynthesizeAll(Audio::sampleRate);
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
