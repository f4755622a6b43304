/*
 * Turns requests for game sounds into voices on the current world's mixer, using clips synthesised
 * on first use and kept for later plays. The setters write a preference and then call Apply, which
 * reads the settings back and pushes them to the mixer, so stored and audible state change
 * together. Music keeps the wish to hear it apart from the voice playing it, which lets Apply stop
 * and restart the loop as the setting changes. A world must be current before construction, since
 * the constructor already reaches for the mixer.
 */
#include "audio/GameAudio.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"

namespace Racer {

using namespace Platform;

GameAudio::GameAudio() {
    Apply();
}

const AudioClipPtr& GameAudio::clip(Sound sound) {
    AudioClipPtr& c = clips_[size_t(sound)];
    if (!c) c = std::make_shared<AudioClip>(Synthesize(sound, Platform::Audio::sampleRate));
    return c;
}

void GameAudio::Preload() {
    for (size_t i = 0; i < clips_.size(); ++i) clip(Sound(i));
}

GameAudio& GameAudio::Get() {
    return World::Current().Get<GameAudio>();
}

Mixer& GameAudio::mixer() {
    return World::Current().Get<Platform::Audio>().mixer();
}

void GameAudio::Apply() {
    soundOn_ = Platform::PrefsRange::Int(soundKey, 0, 1, 1) != 0;
    musicOn_ = Platform::PrefsRange::Int(musicKey, 0, 1, 1) != 0;
    volume_ = Platform::PrefsRange::Float(volumeKey, 0, 1, defaultVolume);
    Mixer& m = mixer();
    m.SetMuted(!soundOn_);
    m.SetMasterVolume(volume_);
    m.SetGroupVolume(AudioGroup::Music, musicOn_ ? 0.5f : 0.0f);
    m.SetGroupVolume(AudioGroup::Effects, 1);
    m.SetGroupVolume(AudioGroup::Engine, 0.7f);
    // Music switched off stops its voice; switched back on, it resumes where it is wanted.
    if (!musicOn_ && music_) {
        m.Stop(music_, 0.2f);
        // Only the voice is dropped; wantMusic_ stays set, so switching music on again restarts
        // the loop.
        music_ = {};
    } else if (musicOn_ && wantMusic_ && !m.IsPlaying(music_)) {
        StartMusic();
    }
}

void GameAudio::SetSoundOn(bool on) {
    PlayerPrefs::SetInt(soundKey, on ? 1 : 0);
    Apply();
}
void GameAudio::SetMusicOn(bool on) {
    PlayerPrefs::SetInt(musicKey, on ? 1 : 0);
    Apply();
}
void GameAudio::SetVolume(float volume) {
    // Clamping would let NaN through, so a non-finite volume is replaced before it is stored.
    PlayerPrefs::SetFloat(volumeKey, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : defaultVolume);
    Apply();
}

VoiceId GameAudio::Play(Sound sound, float volume, float pitch) {
    PlayParams p;
    p.volume = volume;
    p.pitch = pitch;
    return mixer().Play(clip(sound), p);
}

VoiceId GameAudio::PlayInGame(Sound sound, float volume, float pitch) {
    PlayParams p;
    p.volume = volume;
    p.pitch = pitch;
    p.gameTime = true;
    return mixer().Play(clip(sound), p);
}

void GameAudio::MergeChime(int tier) {
    const int steps = std::clamp(tier - 1, 0, 12);
    // Tier 4 gives 3 steps, a pitch of 2^(6/12), about 1.41; from tier 13 on it stays at 4.
    Play(Sound::MergeChime, 0.9f, std::pow(2.0f, 2.0f * float(steps) / 12.0f));
}

bool GameAudio::Coin() {
    const double now = Time::unscaledTime();
    if (now - lastCoin_ < coinInterval) return false;
    // Refused ticks leave the time alone, so a steady stream still sounds once per interval.
    lastCoin_ = now;
    Play(Sound::Coin, 0.5f);
    return true;
}

void GameAudio::Knock(float impulse, float gain) {
    if (!std::isfinite(impulse) || impulse < minImpulse) return;
    // Logarithmic: a hit ten times harder is about twice as loud, up to full.
    const float loud = std::clamp(0.25f + 0.35f * std::log10(impulse / minImpulse), 0.25f, 1.0f);
    // An impulse of 5 gives loudness 0.6 and pitch 0.98; harder hits sound lower, down to 0.9.
    PlayInGame(Sound::Knock, loud * std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f), 1.1f - 0.2f * loud);
}

void GameAudio::StartMusic() {
    // Recorded before the early return, so a request made while music is off is honoured by Apply
    // later.
    wantMusic_ = true;
    if (!musicOn_ || mixer().IsPlaying(music_)) return;
    PlayParams p;
    p.group = AudioGroup::Music;
    p.loop = true;
    p.fadeIn = 1.0f;
    p.priority = 10;
    music_ = mixer().Play(clip(Sound::WorkshopMusic), p);
}

void GameAudio::StopMusic(float fade) {
    wantMusic_ = false;
    mixer().Stop(music_, fade);
    music_ = {};
}

bool GameAudio::musicPlaying() {
    return mixer().IsPlaying(music_);
}

}  // namespace Racer
