/*
 * Mixes a fixed array of voices that control calls change and Render advances, both under one
 * mutex. A slot is in use while it holds a clip, and its id ties a caller's handle to that one
 * use, so a handle kept after the slot is reused finds nothing. Fades are stored as a per-sample
 * step that Render applies, which means a fading stop frees its voice only inside Render. Find,
 * SetFade and Free take no lock themselves; their callers already hold it, and the mutex is not
 * recursive.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
float Unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

Mixer::Voice* Mixer::Find(VoiceId id) {
    // Free slots carry id 0, so without this test an empty handle would match one of them.
    if (!id) return nullptr;
    for (auto& v : voices_)
        if (v.id == id.value) return &v;
    return nullptr;
}
const Mixer::Voice* Mixer::Find(VoiceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

// Starts from the current gain, so a new fade can interrupt another without a jump. From 0 to 1
// over 0.5 s at 48000 Hz the step is 1/24000 per output sample. A zero, negative or non-finite
// time jumps to the target.
void Mixer::SetFade(Voice& v, float target, float seconds, int rate) {
    v.target = target;
    if (seconds <= 0 || !std::isfinite(seconds)) {
        v.gain = target;
        v.step = 0;
    } else {
        v.step = (target - v.gain) / (seconds * float(rate));
    }
}

void Mixer::Free(Voice& v) {
    v.clip.reset();
    v.id = 0;
    v.stopping = false;
}

VoiceId Mixer::Play(AudioClipPtr clip, const PlayParams& params) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return {};
    std::lock_guard lock(mutex_);
    Voice* slot = nullptr;
    for (auto& v : voices_)
        if (!v.clip) {
            slot = &v;
            break;
        }
    if (!slot) {
        // Steal the voice closest to its end among the ones this sound may displace; loops
        // never end, so they count as farthest.
        double best = 0;
        for (auto& v : voices_) {
            if (v.params.priority > params.priority) continue;
            // Counted in source samples, ignoring pitch and clip rate: a one-shot of 48000 samples
            // at position 40000 has 8000 left and loses its slot before one with 20000 left. On a
            // tie the earlier slot is taken.
            const double left = v.params.loop ? 1e30 : double(v.clip->samples.size()) - v.position;
            if (!slot || left < best) {
                slot = &v;
                best = left;
            }
        }
        if (!slot) return {};
    }
    Voice& v = *slot;
    v.clip = std::move(clip);
    v.id = nextId_++;
    // The counter skips 0 when it wraps, since 0 means no voice.
    if (nextId_ == 0) nextId_ = 1;
    v.params = params;
    v.params.volume = Unit(params.volume);
    v.params.pitch = std::isfinite(params.pitch) && params.pitch > 0 ? params.pitch : 1.0f;
    v.position = 0;
    v.stopping = false;
    // A stolen slot still holds the old voice's gain; the fade-in must start from silence.
    v.gain = 0;
    SetFade(v, v.params.volume, params.fadeIn, sampleRate_);
    return VoiceId{v.id};
}

void Mixer::Stop(VoiceId id, float fade) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        if (fade <= 0) {
            Free(*v);
            return;
        }
        // The voice stays findable and counted until Render finishes the fade.
        v->stopping = true;
        SetFade(*v, 0, fade, sampleRate_);
    }
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) Free(v);
}

void Mixer::SetVolume(VoiceId id, float volume, float fade) {
    std::lock_guard lock(mutex_);
    // A stopping voice ignores volume changes; a new target would replace its fade to zero.
    if (Voice* v = Find(id); v && !v->stopping) {
        v->params.volume = Unit(volume);
        SetFade(*v, v->params.volume, fade, sampleRate_);
    }
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0) return;
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->params.pitch = pitch;
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

int Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

int Mixer::voicesOf(const AudioClip* clip) const {
    if (!clip) return 0;
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [clip](const Voice& v) { return v.clip.get() == clip; }));
}

void Mixer::SetGroupVolume(AudioGroup group, float volume) {
    std::lock_guard lock(mutex_);
    groups_[size_t(group)] = Unit(volume);
}
float Mixer::groupVolume(AudioGroup group) const {
    std::lock_guard lock(mutex_);
    return groups_[size_t(group)];
}
void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Unit(volume);
}
float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}
void Mixer::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}
bool Mixer::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}
void Mixer::SetTimeScale(float scale) {
    std::lock_guard lock(mutex_);
    // Clamped at zero so that positions never run backwards; a non-finite scale counts as normal
    // speed.
    timeScale_ = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    const float outputGain = muted_ ? 0.0f : master_;
    for (auto& v : voices_) {
        if (!v.clip) continue;
        const std::vector<float>& src = v.clip->samples;
        const double length = double(src.size());
        // Source samples per output sample: a 24000 Hz clip at pitch 1 in a 48000 Hz mixer
        // advances 0.5. At time scale 0 a game-time voice holds its position, but its fade still
        // runs because that counts output samples.
        const double rate =
            double(v.params.pitch) * (v.params.gameTime ? timeScale_ : 1.0f) * v.clip->sampleRate / sampleRate_;
        const float level = outputGain * groups_[size_t(v.params.group)];
        double pos = v.position;
        float gain = v.gain;
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            if (pos >= length) {
                if (!v.params.loop) {
                    ended = true;
                    break;
                }
                // The remainder keeps the fractional position across the seam, and copes with a
                // rate larger than the whole clip.
                pos = std::fmod(pos, length);
            }
            const size_t k = size_t(pos);
            const float frac = float(pos - double(k));
            // The last sample blends into the first for a loop, and into itself for a one-shot, so
            // the read stays inside the clip. At position 10.25 the result is three quarters of
            // sample 10 and one quarter of sample 11.
            const size_t next = k + 1 < src.size() ? k + 1 : (v.params.loop ? 0 : k);
            const float s = src[k] + (src[next] - src[k]) * frac;
            out[i] += s * gain * level;
            pos += rate;
            if (v.step != 0) {
                gain += v.step;
                // Rounding can make the steps miss the target exactly, so crossing it ends the
                // fade and snaps the gain.
                if ((v.step > 0 && gain >= v.target) || (v.step < 0 && gain <= v.target)) {
                    gain = v.target;
                    v.step = 0;
                    if (v.stopping) {
                        ended = true;
                        break;
                    }
                }
            }
        }
        // Catches a one-shot that ran out on the buffer's last frame, freeing it now instead of
        // one buffer later.
        if (!v.params.loop && pos >= length) ended = true;
        v.position = pos;
        v.gain = gain;
        // The second test frees a stopping voice whose gain was already zero: its step is 0, so
        // the loop's fade branch never ran.
        if (ended || (v.stopping && v.step == 0)) Free(v);
    }
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Platform
