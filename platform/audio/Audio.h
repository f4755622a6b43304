#pragma once
// The world's sound output: one mixer, and the SDL audio device that plays it when there is
// one. Open is optional: without it (tests, the headless game) or when no device can be had
// (no sound card, SDL's dummy driver) everything goes on silently; the mixer still takes
// voices, so the game behaves the same with or without sound. Reached as
// `World::Get<Platform::Audio>()`.
#include <cstdint>
#include <string>

#include "platform/audio/Mixer.h"

namespace Platform {

class Audio {
public:
    static constexpr int sampleRate = 48000;

    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    Mixer& mixer() { return mixer_; }

    // Opens the default output device and starts playing. False, with one log line and no
    // error, when there is none; calling again after a success does nothing.
    bool Open();
    void Close();
    // A device is playing the mixer.
    bool playing() const { return device_ != 0; }
    // The SDL driver in use, or empty.
    const std::string& driver() const { return driver_; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    Mixer mixer_{sampleRate};
    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    std::string driver_;
};

}  // namespace Platform
