#pragma once
// Listens to a world's game sounds as a device would: at the end of every frame it counts the
// voices each sound gained during the frame, then renders the frame's samples so short sounds
// end as they would on a speaker.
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

    // How many voices of `sound` began since the last Clear.
    int started(Sound sound) const { return started_[std::size_t(sound)]; }
    void Clear() { started_.fill(0); }

private:
    void Listen() {
        GameAudio& audio = GameAudio::Get();
        for (std::size_t i = 0; i < std::size_t(Sound::Count); ++i) {
            const int now = audio.mixer().voicesOf(audio.clip(Sound(i)).get());
            if (now > playing_[i]) started_[i] += now - playing_[i];
        }
        audio.mixer().Render(samples_.data(), int(samples_.size()));
        // A voice that ended while this frame was heard frees its place for the next one.
        for (std::size_t i = 0; i < std::size_t(Sound::Count); ++i)
            playing_[i] = audio.mixer().voicesOf(audio.clip(Sound(i)).get());
    }

    std::array<int, std::size_t(Sound::Count)> started_{};
    std::array<int, std::size_t(Sound::Count)> playing_{};
    std::vector<float> samples_;
};

}  // namespace Racer::Testing
