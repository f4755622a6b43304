#pragma once
// A small software mixer: a fixed number of voices, each playing one clip at its own volume
// and pitch (resampled linearly), looped or once, in one of three groups whose volumes scale
// it. Volumes fade linearly over a given time. Voices marked as game time follow the time
// scale in pitch (slow motion sounds lower); the others (interface, music) do not.
//
// Render mixes into a buffer and needs no device, so the same code runs under the audio
// device's callback and in tests. Every call takes one lock; the callback holds it only for
// the mixing of one buffer. When every voice is busy, a new sound takes the voice that is
// nearest to its end among those of lower or equal priority, or is dropped.
#include <array>
#include <cstdint>
#include <mutex>

#include "platform/audio/AudioClip.h"

namespace Platform {

enum class AudioGroup : std::uint8_t { Effects = 0, Engine = 1, Music = 2 };

struct PlayParams {
    AudioGroup group = AudioGroup::Effects;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool gameTime = false;  // pitch follows the time scale
    float fadeIn = 0;       // seconds from silence to `volume`
    int priority = 0;       // higher keeps its voice when all are busy
};

// A playing sound; stale once it has ended (calls on it then do nothing).
struct VoiceId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class Mixer {
public:
    static constexpr int voiceCount = 16;
    static constexpr int groupCount = 3;

    explicit Mixer(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }

    VoiceId Play(AudioClipPtr clip, const PlayParams& params = {});
    // Fades the voice out over `fade` seconds (at once for 0), then frees it.
    void Stop(VoiceId id, float fade = 0);
    void StopAll();
    void SetVolume(VoiceId id, float volume, float fade = 0);
    void SetPitch(VoiceId id, float pitch);
    bool IsPlaying(VoiceId id) const;
    int activeVoices() const;
    // How many voices are playing `clip` now (one fading out included).
    int voicesOf(const AudioClip* clip) const;

    // 0 .. 1 each; the master volume scales every group.
    void SetGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const;
    void SetMasterVolume(float volume);
    float masterVolume() const;
    // Muted output is silence, while voices go on advancing (a looped engine keeps its place).
    void SetMuted(bool muted);
    bool muted() const;
    // The game's time scale: pitches of game-time voices are multiplied by it (0 pauses them).
    void SetTimeScale(float scale);

    // Mixes `frames` mono samples into `out` (overwriting it), clamped to -1 .. 1.
    void Render(float* out, int frames);

private:
    struct Voice {
        AudioClipPtr clip;
        std::uint32_t id = 0;
        PlayParams params;
        double position = 0;  // in source samples
        float gain = 0;       // current volume (before group and master)
        float target = 0;
        float step = 0;  // gain change per output sample while fading
        bool stopping = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static void SetFade(Voice& v, float target, float seconds, int rate);
    void Free(Voice& v);

    mutable std::mutex mutex_;
    std::array<Voice, voiceCount> voices_{};
    std::array<float, groupCount> groups_{1, 1, 1};
    float master_ = 1;
    bool muted_ = false;
    float timeScale_ = 1;
    std::uint32_t nextId_ = 1;
    int sampleRate_;
};

}  // namespace Platform
