/*
 * Drives the mixer without a device: clips of a generated sine go in through Play, and the samples
 * pulled out by Render are judged by their peak for volume and by their sign changes for pitch.
 * Output is one float per sample at 48000 Hz. Voices move on as samples are rendered, not with the
 * clock, so a test has to render up to a clip's end before it can expect the voice to be free.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

using namespace Platform;

namespace {

constexpr int kRate = 48000;

// At the default 500 Hz a cycle takes 48000 / 500 = 96 samples, and sample 24 falls on the crest,
// so the clip's peak really is gain.
AudioClipPtr SineClip(float seconds, float freq = 500, float gain = 0.8f) {
    auto c = std::make_shared<AudioClip>(Synth::Silence("sine", seconds, kRate));
    for (size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = gain * std::sin(2 * std::numbers::pi_v<float> * freq * float(i) / kRate);
    return c;
}

// Lengths are cut to whole samples: 0.05 s gives 2400, or five blocks of 480. A last block may be
// shorter.
std::vector<float> Render(Mixer& m, float seconds) {
    std::vector<float> out(size_t(seconds * kRate));
    // In device-sized blocks, as the callback would.
    for (size_t at = 0; at < out.size(); at += 480)
        m.Render(out.data() + at, int(std::min<size_t>(480, out.size() - at)));
    return out;
}

// Covers from up to but not including to, cut off at the end of the buffer. An empty range gives
// 0, the same as silence.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Zero counts as positive, so touching zero from above is no crossing. A sine crosses twice per
// cycle: 500 Hz over 50 ms is 25 cycles and about 50 crossings.
int Crossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

}  // namespace

TEST(MixerTest, PlaysForTheClipsLengthAtItsLevelThenFreesTheVoice) {
    Mixer m(kRate);
    const auto clip = SineClip(0.1f);
    const VoiceId v = m.Play(clip);
    ASSERT_TRUE(v);
    EXPECT_EQ(m.voicesOf(clip.get()), 1);
    EXPECT_EQ(m.voicesOf(SineClip(0.1f).get()), 0) << "an equal clip is another sound";
    // Twice the clip's length, 4800 samples of sound and 4800 after it. A block of 480 holds five
    // full cycles, so a block with a gap or a drop in level falls below the 0.7 limit.
    const auto out = Render(m, 0.2f);
    // Sound throughout its 0.1 s, at its level; silence after.
    for (size_t block = 0; block < 4800; block += 480) EXPECT_GT(Peak(out, block, block + 480), 0.7f) << block;
    EXPECT_LE(Peak(out, 0, 4800), 0.8f + 1e-4f);
    // Starts at 4801, so sample 4800, the first one past the clip, is left unchecked.
    EXPECT_EQ(Peak(out, 4801, out.size()), 0.0f);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_EQ(m.activeVoices(), 0);
    EXPECT_EQ(m.voicesOf(clip.get()), 0);
}

TEST(MixerTest, VolumesScaleAndMutingSilences) {
    const struct {
        const char* what;
        // The factors multiply with the clip's own 0.8: master 0.5 and voice 0.5 give 0.8 * 0.5 *
        // 0.5 = 0.2.
        float master, group, voice;
        bool muted;
        float peak;
    } cases[] = {
        {"full", 1, 1, 1, false, 0.8f},
        {"master half", 0.5f, 1, 1, false, 0.4f},
        {"group quarter", 1, 0.25f, 1, false, 0.2f},
        {"voice half, master half", 0.5f, 1, 0.5f, false, 0.2f},
        {"group off", 1, 0, 1, false, 0},
        {"muted", 1, 1, 1, true, 0},
    };
    for (const auto& c : cases) {
        Mixer m(kRate);
        m.SetMasterVolume(c.master);
        m.SetGroupVolume(AudioGroup::Engine, c.group);
        m.SetMuted(c.muted);
        PlayParams p;
        p.group = AudioGroup::Engine;
        p.volume = c.voice;
        const VoiceId v = m.Play(SineClip(0.05f), p);
        // Renders exactly the clip's 2400 samples, so the voice must have ended by the check
        // below.
        EXPECT_NEAR(Peak(Render(m, 0.05f), 0, 2400), c.peak, 2e-3f) << c.what;
        // Muted, the voice still runs its course.
        EXPECT_FALSE(m.IsPlaying(v)) << c.what;
    }
}

TEST(MixerTest, PitchAndTimeScaleChangeRateOnlyForGameTimeVoices) {
    // 500 Hz: 50 crossings in 50 ms at pitch 1.
    const struct {
        const char* what;
        // The playing rate is pitch, times timeScale if gameTime is set: 2 * 0.5 = 1 gives the
        // plain 50 crossings again.
        float pitch, timeScale;
        bool gameTime;
        int crossings;
    } cases[] = {
        {"plain", 1, 1, false, 50},
        {"pitch 2", 2, 1, false, 100},
        {"slow motion, interface sound", 1, 0.5f, false, 50},
        {"slow motion, game sound", 1, 0.5f, true, 25},
        {"pitch 2 in slow motion", 2, 0.5f, true, 50},
    };
    for (const auto& c : cases) {
        Mixer m(kRate);
        m.SetTimeScale(c.timeScale);
        PlayParams p;
        p.pitch = c.pitch;
        p.gameTime = c.gameTime;
        p.loop = true;
        m.Play(SineClip(0.5f), p);
        EXPECT_NEAR(Crossings(Render(m, 0.05f), 0, 2400), c.crossings, 2) << c.what;
    }
}

TEST(MixerTest, FadesInAndStopsAfterAFadeOut) {
    Mixer m(kRate);
    PlayParams p;
    p.loop = true;
    p.fadeIn = 0.1f;
    const VoiceId v = m.Play(SineClip(0.5f), p);
    const auto in = Render(m, 0.2f);
    // The level climbs linearly to 0.8 over 0.1 s.
    EXPECT_LT(Peak(in, 0, 480), 0.09f);
    // Samples 2400 to 2880 of a 4800-sample fade lie between 50% and 60% of 0.8, that is 0.40 to
    // 0.48.
    EXPECT_NEAR(Peak(in, 2400, 2880), 0.44f, 0.05f);
    EXPECT_GT(Peak(in, 5000, 9600), 0.79f);
    m.Stop(v, 0.05f);
    const auto out = Render(m, 0.1f);
    EXPECT_GT(Peak(out, 0, 480), 0.6f);
    // The fade of 0.05 s lasts 2400 samples; the check begins 100 later.
    EXPECT_EQ(Peak(out, 2500, out.size()), 0.0f);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(MixerTest, AFullMixerGivesANewSoundTheVoiceNearestItsEnd) {
    Mixer m(kRate);
    PlayParams loop;
    loop.loop = true;
    loop.priority = 5;
    // One voice is left for the short sound, which then is the one candidate with a priority below
    // 5.
    for (int i = 0; i < Mixer::voiceCount - 1; ++i) ASSERT_TRUE(m.Play(SineClip(0.5f), loop));
    const VoiceId shortOne = m.Play(SineClip(0.02f));
    ASSERT_TRUE(shortOne);
    // Only the short, low-priority voice can go.
    const VoiceId next = m.Play(SineClip(0.2f));
    EXPECT_TRUE(next);
    EXPECT_FALSE(m.IsPlaying(shortOne));
    PlayParams low;
    low.priority = -1;
    EXPECT_FALSE(m.Play(SineClip(0.1f), low)) << "nothing of lower or equal priority to take";
    EXPECT_EQ(m.activeVoices(), Mixer::voiceCount);
    // A stale id does nothing.
    m.SetVolume(shortOne, 0);
    m.Stop(shortOne);
    // The old id must not reach the sound that took the voice over, or the count would drop by
    // one.
    EXPECT_EQ(m.activeVoices(), Mixer::voiceCount);
}

TEST(MixerTest, RefusesEmptyClipsAndClampsBadValues) {
    Mixer m(kRate);
    EXPECT_FALSE(m.Play(nullptr));
    EXPECT_FALSE(m.Play(std::make_shared<AudioClip>()));
    PlayParams p;
    // A NaN pitch has to play as 1, which the 50 crossings below show. The clip has gain 1, so a
    // volume of 7 taken as given would push the peak far above 1.
    p.pitch = std::nanf("");
    p.volume = 7;
    const VoiceId v = m.Play(SineClip(0.05f, 500, 1.0f), p);
    ASSERT_TRUE(v);
    m.SetPitch(v, -1);  // ignored
    const auto out = Render(m, 0.05f);
    EXPECT_NEAR(Crossings(out, 0, 2400), 50, 2);
    EXPECT_LE(Peak(out, 0, out.size()), 1.0f);
}
