#include "platform/audio/Audio.h"

#include <SDL.h>

#include <cstring>

#include "platform/runtime/Log.h"

namespace Platform {

Audio::~Audio() {
    Close();
}

void Audio::Callback(void* self, std::uint8_t* stream, int bytes) {
    static_cast<Audio*>(self)->mixer_.Render(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

bool Audio::Open() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(std::string("Audio: no sound output (") + SDL_GetError() + "); playing silently");
            return false;
        }
        ownsSubsystem_ = true;
    }
    // No output device listed: say so instead of letting the driver try (and complain on the
    // console) to open a default one that is not there. A count below zero means the driver
    // cannot tell, so opening is tried then.
    if (SDL_GetNumAudioDevices(0) == 0) {
        const char* name = SDL_GetCurrentAudioDriver();
        Log::Info(std::string("Audio: no sound output device") + (name ? std::string(" (") + name + ")" : "") +
                  "; playing silently");
        Close();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms: short enough for taps to feel immediate
    want.callback = &Audio::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    const char* drv = SDL_GetCurrentAudioDriver();
    driver_ = drv ? drv : "";
    if (!device_) {
        Log::Info(std::string("Audio: no sound output (") + SDL_GetError() + "); playing silently");
        Close();
        return false;
    }
    if (driver_ == "dummy") Log::Info("Audio: the dummy driver has no output; playing silently");
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Audio::Close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
    driver_.clear();
}

}  // namespace Platform
