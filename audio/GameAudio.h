#pragma once
// The game's sound: its synthesised clips and the rules of how each is played (which group,
// which pitch, how often), over the world's mixer. Reached as GameAudio::Get(), one per world.
// The sound settings are preferences and take effect at once through Apply. Clips are made
// when first played unless preloaded, so a headless world pays only for what it plays.
#include <string>

#include "audio/Sounds.h"
#include "platform/audio/Mixer.h"

namespace Racer {

class GameAudio {
public:
    // Preference keys, stored as the sound settings change.
    static constexpr const char* soundKey = "Settings.Sound";    // int 1 on, 0 off; default on
    static constexpr const char* volumeKey = "Settings.Volume";  // float 0 .. 1; default 0.8
    static constexpr const char* musicKey = "Settings.Music";    // int 1 on, 0 off; default on
    static constexpr float defaultVolume = 0.8f;
    // Payouts closer together than this make one tick, so idle income does not buzz.
    static constexpr float coinInterval = 0.12f;

    GameAudio();

    static GameAudio& Get();
    Platform::Mixer& mixer();
    // A sound's clip, made on first use.
    const Platform::AudioClipPtr& clip(Sound sound);
    // Makes every clip now (the game does at start-up, so no sound is made mid-play).
    void Preload();

    // Reads the sound settings from the preferences and applies them to the mixer.
    void Apply();
    bool soundOn() const { return soundOn_; }
    bool musicOn() const { return musicOn_; }
    float volume() const { return volume_; }
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    void SetVolume(float volume);

    // An interface or workshop effect: not slowed by the time scale.
    Platform::VoiceId Play(Sound sound, float volume = 1, float pitch = 1);
    // A race effect: slowed by the time scale.
    Platform::VoiceId PlayInGame(Sound sound, float volume = 1, float pitch = 1);
    // Two whole tones higher for each tier above the first, up to two octaves.
    void MergeChime(int tier);
    // One tick at most every `coinInterval` unscaled seconds; true when it sounded.
    bool Coin();
    // Loudness grows with the impulse; bumps below `minImpulse` are silent. `gain` scales the
    // result (a distant car's knock).
    static constexpr float minImpulse = 0.5f;
    void Knock(float impulse, float gain = 1);
    // The workshop's music loop, faded in; only one plays at a time.
    void StartMusic();
    void StopMusic(float fade = 0.5f);
    bool musicPlaying();

private:
    SoundClips clips_;
    bool soundOn_ = true;
    bool musicOn_ = true;
    float volume_ = defaultVolume;
    bool wantMusic_ = false;
    double lastCoin_ = -1e9;
    Platform::VoiceId music_;
};

}  // namespace Racer
