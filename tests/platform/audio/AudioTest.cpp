#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"
#include "platform/runtime/Log.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/Child.h"

using namespace Platform;

namespace {

// Declared ahead of the Audio object in both tests, so it is destroyed after it and the driver
// name holds for that object's whole life.
struct DriverScope {
    explicit DriverScope(const char* driver) { SDL_setenv("SDL_AUDIODRIVER", driver, 1); }
    ~DriverScope() { SDL_setenv("SDL_AUDIODRIVER", "", 1); }
};

}  // namespace

TEST(AudioTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
    Log::SetConsole(false);
    DriverScope driver("no-such-driver");
    LogCapture log;
    Audio audio;
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.playing());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Info);
    EXPECT_NE(log.lines()[0].text.find("playing silently"), std::string::npos);
    // The mixer still takes sounds.
    auto clip = std::make_shared<AudioClip>(Synth::Silence("x", 0.1f, Audio::sampleRate));
    clip->samples[0] = 1;
    EXPECT_TRUE(audio.mixer().Play(clip));
}

TEST(AudioTest, TheDiskDriverReceivesWhatTheMixerPlays) {
    Log::SetConsole(false);
    const PrefsTesting::TempDir dir;
    const auto file = dir.path() / "disk.raw";
    SDL_setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "1", 1);  // as fast as it can, not in real time
    {
        DriverScope driver("disk");
        Audio audio;
        ASSERT_TRUE(audio.Open()) << SDL_GetError();
        EXPECT_EQ(audio.driver(), "disk");
        auto clip = std::make_shared<AudioClip>(Synth::Silence("tone", 0.1f, Audio::sampleRate));
        Synth::Add(*clip, Synth::Tone{Synth::Wave::Sine, 0, 0.1f, 440, 440, 0.5f, 0, 0});
        PlayParams p;
        p.loop = true;
        audio.mixer().Play(clip, p);
        // The device runs from the moment it opens, so what it wrote before the tone started is
        // silence, however long that took: the wait is for buffers written after Play returned.
        // A loaded machine may take a while, so the bound is generous, and it is a bound, not a
        // measurement.
        std::error_code ec;
        const auto before = std::filesystem::file_size(file, ec);
        const std::uintmax_t start = ec ? 0 : before;
        const TestSupport::Deadline deadline(std::chrono::seconds(20));
        while (!deadline.passed()) {
            const auto size = std::filesystem::file_size(file, ec);
            if (!ec && size > start + 16 * 1024) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        audio.Close();
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    for (float s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    ASSERT_GE(samples.size(), 4096u);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.01f);
}
