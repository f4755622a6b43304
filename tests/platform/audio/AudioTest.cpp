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
        // Wait until a few buffers went through: a loaded machine may take a while, so the bound
        // is generous, and it is a bound, not a measurement.
        const TestSupport::Deadline deadline(std::chrono::seconds(20));
        for (std::error_code ec; !deadline.passed();) {
            if (std::filesystem::file_size(file, ec) > 16 * 1024 && !ec) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        audio.Close();
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples(4096);
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
    ASSERT_EQ(in.gcount(), std::streamsize(samples.size() * sizeof(float)));
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.01f);
}
