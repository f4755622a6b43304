/*
 * Measures the game's sounds by rendering the mixer straight into a float buffer: the peak stands
 * for loudness and the number of sign changes for pitch. Rendering moves the voices forward, while
 * world.Step() moves the components and their clock, so a test calls whichever its check depends
 * on. GameAudio::Get() belongs to the current world, and each test has a world of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "audio/CollisionSound.h"
#include "audio/EngineSound.h"
#include "audio/GameAudio.h"
#include "audio/MountSound.h"
#include "audio/SoundOnChange.h"
#include "audio/WalletSound.h"
#include "economy/Wallet.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collision.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace Racer;
using Platform::AudioGroup;
using Platform::Mixer;

namespace {

class GameAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        // Each test gets an empty store in memory, so a volume or switch set by one test reaches
        // neither the next test nor real preferences.
        Platform::PlayerPrefs::Use(std::make_unique<Platform::MemoryPrefsStore>());
    }
    // Runs while `world` is still alive: as a member it is built before SetUp and destroyed after
    // TearDown.
    void TearDown() override { Platform::PlayerPrefs::Use(nullptr); }

    // Also serves as the mixer's clock: the voices advance by the rendered time, even when the
    // caller drops the samples.
    std::vector<float> Render(float seconds) {
        std::vector<float> out(size_t(seconds * Platform::Audio::sampleRate));
        GameAudio::Get().mixer().Render(out.data(), int(out.size()));
        return out;
    }
    static float Peak(const std::vector<float>& s) {
        float p = 0;
        for (float x : s) p = std::max(p, std::abs(x));
        return p;
    }
    static int Crossings(const std::vector<float>& s) {
        int n = 0;
        // Counts changes of sign, with zero taken as positive, so silence gives 0. A plain tone
        // crosses twice in each period: 440 Hz over 0.1 s gives about 88.
        for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    }

    Platform::World world;
};

}  // namespace

TEST_F(GameAudioTest, EverySoundIsMadeAudibleAndWithinRange) {
    GameAudio& audio = GameAudio::Get();
    EXPECT_EQ(audio.clip(Sound::Tap), audio.clip(Sound::Tap)) << "made once";
    audio.Preload();
    SoundClips clips;
    for (size_t i = 0; i < clips.size(); ++i) clips[i] = audio.clip(Sound(i));
    for (size_t i = 0; i < clips.size(); ++i) {
        ASSERT_TRUE(clips[i]) << i;
        EXPECT_GT(clips[i]->samples.size(), 100u) << clips[i]->name;
        EXPECT_GT(Peak(clips[i]->samples), 0.3f) << clips[i]->name;
        EXPECT_LE(Peak(clips[i]->samples), 1.0f) << clips[i]->name;
    }
    // The loops are whole: the engine is whole periods, the music whole beats.
    EXPECT_NEAR(clips[size_t(Sound::WorkshopMusic)]->seconds(), 4.0f, 1e-3f);
    // Made the same way every time.
    EXPECT_EQ(Synthesize(Sound::Nitro, Platform::Audio::sampleRate).samples, clips[size_t(Sound::Nitro)]->samples);
}

TEST_F(GameAudioTest, SoundSettingsAreStoredAppliedAtOnceAndReadBack) {
    GameAudio& audio = GameAudio::Get();
    audio.Play(Sound::Tap);
    EXPECT_GT(Peak(Render(0.03f)), 0.1f);

    audio.SetSoundOn(false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(GameAudio::soundKey, -1), 0);
    audio.Play(Sound::Tap);
    EXPECT_EQ(Peak(Render(0.03f)), 0.0f) << "silence when sound is off";

    audio.SetSoundOn(true);
    audio.SetVolume(0.25f);
    audio.SetMusicOn(false);
    audio.StartMusic();
    EXPECT_FALSE(audio.musicPlaying()) << "music off";
    audio.SetMusicOn(true);
    EXPECT_TRUE(audio.musicPlaying()) << "the wanted music comes back when switched on";

    // A new world reads the stored settings.
    Platform::World other;
    // Making `other` has made it the current world, so this is a new instance that can know the
    // settings only from the store.
    GameAudio& again = GameAudio::Get();
    EXPECT_NE(&again, &audio);
    EXPECT_TRUE(again.soundOn());
    EXPECT_TRUE(again.musicOn());
    EXPECT_FLOAT_EQ(again.volume(), 0.25f);
    EXPECT_FLOAT_EQ(again.mixer().masterVolume(), 0.25f);

    // Bad stored values fall back.
    Platform::PlayerPrefs::SetFloat(GameAudio::volumeKey, std::nanf(""));
    // The key was written past GameAudio's own setters, so it takes Apply() to read it again.
    again.Apply();
    EXPECT_FLOAT_EQ(again.volume(), GameAudio::defaultVolume);
}

TEST_F(GameAudioTest, CoinTicksAreRateLimitedAndOnlyForGains) {
    Platform::GameObject* go = Platform::GameObject::Create("Sound");
    auto* sound = go->AddComponent<WalletSound>();
    world.Step(0.02f);
    Wallet::Deposit(5);
    Wallet::Deposit(5);  // same instant: no second tick
    EXPECT_EQ(sound->ticks(), 1);
    // Counted from the first tick, 0.05 s is too soon and 0.05 + 0.1 = 0.15 s is enough, so the
    // interval lies between them. The later step of 0.2 s makes sure that the silence after the
    // payment is not due to the rate limit.
    world.Step(0.05f);
    Wallet::Deposit(5);
    EXPECT_EQ(sound->ticks(), 1) << "within the interval";
    world.Step(0.1f);
    Wallet::Deposit(5);
    EXPECT_EQ(sound->ticks(), 2);
    world.Step(0.2f);
    Wallet::Withdraw(3);
    EXPECT_EQ(sound->ticks(), 2) << "a payment does not tick";
}

TEST_F(GameAudioTest, MergeChimeRisesWithTheTier) {
    int last = 0;
    for (int tier : {1, 3, 6}) {
        // Ends the chime of the tier before, whose rest would otherwise add to the crossings
        // counted for this one.
        GameAudio::Get().mixer().StopAll();
        GameAudio::Get().MergeChime(tier);
        const int c = Crossings(Render(0.1f));
        EXPECT_GT(c, last) << tier;
        last = c;
    }
}

TEST_F(GameAudioTest, EnginePitchAndLoudnessRiseWithSpeedAndFadeWithDistance) {
    Platform::GameObject* go = Platform::GameObject::Create("Car");
    auto* engine = go->AddComponent<EngineSound>();
    world.Step(0.02f);
    ASSERT_TRUE(GameAudio::Get().mixer().IsPlaying(engine->voice()));
    Render(0.5f);  // past the fade-in
    int lastCrossings = 0;
    float lastPeak = 0;
    for (float ratio : {0.0f, 0.4f, 1.0f}) {
        engine->Drive(ratio, 0, 0);
        Render(0.1f);  // past the volume glide
        const auto s = Render(0.25f);
        EXPECT_GT(Crossings(s), lastCrossings) << ratio;
        EXPECT_GT(Peak(s), lastPeak) << ratio;
        lastCrossings = Crossings(s);
        lastPeak = Peak(s);
    }
    // Both calls have the same first argument, so the rise in pitch comes from the second one
    // alone.
    EXPECT_GT(EngineSound::Pitch(0.5f, 1, 0.8f, 2.6f), EngineSound::Pitch(0.5f, 0, 0.8f, 2.6f));
    engine->Drive(1.0f, 0, 60);  // an opponent ten times the near distance away
    Render(0.1f);
    // Loudness falls as near distance over distance: 6 / 60 = 0.1 of the peak at full speed, which
    // the last pass of the loop left in `lastPeak`.
    EXPECT_NEAR(Peak(Render(0.25f)), lastPeak * 0.1f, lastPeak * 0.02f);
    go->SetActive(false);
    // The mixer moves only when rendered, so the voice needs this time to end before the count is
    // read.
    Render(0.3f);
    EXPECT_EQ(GameAudio::Get().mixer().activeVoices(), 0);
}

TEST_F(GameAudioTest, ARivalsKnockFadesWithItsDistanceFromTheListener) {
    auto* knock = Platform::GameObject::Create("Rival")->AddComponent<CollisionSound>();
    Platform::GameObject* player = Platform::GameObject::Create("Player");
    Platform::Collision hit;
    // The same hit is used at each distance, so a difference between the peaks comes from the
    // distance alone.
    hit.impulse = {0, 0, 20};
    std::vector<float> peaks;
    for (float distance : {0.0f, 6.0f, 60.0f}) {
        // Distance 0 stands for no listener at all, which gives the full loudness that the other
        // two are measured against.
        knock->listener = distance > 0 ? &player->transform() : nullptr;
        player->transform().SetPosition({distance, 0, 0});
        knock->OnCollisionEnter(hit);
        peaks.push_back(Peak(Render(0.2f)));
    }
    ASSERT_GT(peaks[0], 0.1f);
    EXPECT_FLOAT_EQ(peaks[1], peaks[0]) << "no fade up to the near distance";
    // Beyond the near distance of 6 the loudness falls to 6 / 60 = 0.1.
    EXPECT_NEAR(peaks[2], peaks[0] * 0.1f, peaks[0] * 0.02f);
}

TEST_F(GameAudioTest, TheMountClunksOnChangesNotOnTheRestoredCar) {
    MountSound sound;
    // The first call only sets what later calls are compared with. The result tells whether a
    // clunk was played: no for the same numbers again, yes once 2 has become 3.
    EXPECT_FALSE(sound.Heard({2, 1, 0})) << "the car as restored";
    EXPECT_EQ(GameAudio::Get().mixer().activeVoices(), 0);
    EXPECT_FALSE(sound.Heard({2, 1, 0}));
    EXPECT_TRUE(sound.Heard({3, 1, 0}));
    EXPECT_EQ(GameAudio::Get().mixer().activeVoices(), 1);
}

TEST_F(GameAudioTest, AWatchedValueSoundsEachChangeButNotItsFirstReading) {
    int value = 3;
    std::vector<std::pair<int, int>> heard;
    auto* watcher = Platform::GameObject::Create("Wheel")->AddComponent<SoundOnChange>();
    // Both functions refer to locals of this test, while the watcher lives in the fixture's world,
    // which outlasts them; the world must not be stepped once the test body has ended.
    watcher->read = [&] { return value; };
    watcher->play = [&](int from, int to) { heard.emplace_back(from, to); };
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_TRUE(heard.empty());
    value = 2;
    world.Step(0.02f);
    world.Step(0.02f);
    value = 4;
    world.Step(0.02f);
    // The readings are 3, 3, 2, 2, 4: a repeated value adds nothing, so two pairs remain, each
    // with the old value first.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{3, 2}, {2, 4}}));
    // Enabled again later, it starts over from what it reads then.
    watcher->SetEnabled(false);
    // Changed while the watcher is off. The first reading after it is enabled is 9 and becomes the
    // new starting point, so the step from 4 to 9 is not heard and the count stays 2.
    value = 9;
    watcher->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(heard.size(), 2u);
}
