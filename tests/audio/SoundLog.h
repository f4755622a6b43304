#pragma once
// Listens to a world's game sounds as a device would: at the end of every frame it notes which
// sounds began to play (a sound with no voice at the last frame's end and one now), then
// renders the frame's samples so short sounds end as they would on a speaker.
#include <array>
#include <cstddef>
#include <vector>

#include "audio/GameAudio.h"
#include "platform/audio/Audio.h"
#include "platform/runtime/World.h"

namespace Racer::Testing {

class SoundLog {
public:
    explicit SoundLog(Platform::World& world, float frameSeconds = 1.0f / 30) {
        samples_.resize(std::size_t(frameSeconds * Platform::Audio::sampleRate));
        world.AddSystem(Platform::World::Phase::EndOfFrame, [this] { Listen(); });
    }

    // How many times `sound` began since the last Clear.
    int started(Sound sound) const { return started_[std::size_t(sound)]; }
    void Clear() { started_.fill(0); }

private:
    void Listen() {
        GameAudio& audio = GameAudio::Get();
        for (std::size_t i = 0; i < std::size_t(Sound::Count); ++i) {
            const bool now = audio.mixer().voicesOf(audio.clip(Sound(i)).get()) > 0;
            if (now && !playing_[i]) ++started_[i];
            playing_[i] = now;
        }
        audio.mixer().Render(samples_.data(), int(samples_.size()));
        // What ended within this frame is silent at the next one's end.
        for (std::size_t i = 0; i < std::size_t(Sound::Count); ++i)
            playing_[i] = audio.mixer().voicesOf(audio.clip(Sound(i)).get()) > 0;
    }

    std::array<int, std::size_t(Sound::Count)> started_{};
    std::array<bool, std::size_t(Sound::Count)> playing_{};
    std::vector<float> samples_;
};

}  // namespace Racer::Testing
