// The engine's process-wide resources, used from two worlds running at once on two threads:
// the preference store, the wall-clock hook, the overlay list, the camera ranking and the
// default font. Each is locked or per thread; the thread sanitizer (the tsan preset) reports
// any that is not, and the checks catch a value one thread saw of the other's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/text/Font.h"
#include "tests/support/TwoWorlds.h"

using namespace Platform;

namespace {

constexpr int kRounds = 500;

TEST(TwoWorldsTest, BothWorldsWriteAndReadThePreferenceStore) {
    PlayerPrefs::Use(nullptr);
    TestSupport::OnTwoWorlds([](int k, World&) {
        const std::string key = "thread" + std::to_string(k);
        for (int i = 0; i < kRounds; ++i) {
            PlayerPrefs::SetInt(key, i);
            ASSERT_EQ(PlayerPrefs::GetInt(key, -1), i);
            PlayerPrefs::GetFloat("Sound.volume", 1);  // what a race's engine sound reads
        }
    });
    EXPECT_EQ(PlayerPrefs::GetInt("thread0"), kRounds - 1);
    EXPECT_EQ(PlayerPrefs::GetInt("thread1"), kRounds - 1);
    PlayerPrefs::Use(nullptr);
}

TEST(TwoWorldsTest, TheClockHookIsSetOnOneThreadAndReadOnTheOther) {
    TestSupport::OnTwoWorlds([](int k, World&) {
        for (int i = 0; i < kRounds; ++i) {
            if (k == 0) {
                Time::SetUtcClock([] { return std::int64_t{42}; });
                Time::ResetUtcClock();
            } else {
                const std::int64_t now = Time::UtcNow();
                ASSERT_TRUE(now == 42 || now > 1'600'000'000) << now;
            }
        }
    });
    Time::ResetUtcClock();
}

// Each overlay gets an id of its own, whichever thread adds it.
TEST(TwoWorldsTest, OverlaysAddedOnTwoThreadsGetDistinctIds) {
    std::vector<int> ids[2];
    TestSupport::OnTwoWorlds([&ids](int k, World&) {
        for (int i = 0; i < kRounds; ++i) ids[k].push_back(Renderer::AddOverlay([](int, int) {}));
        for (int id : ids[k]) Renderer::RemoveOverlay(id);
    });
    std::vector<int> all = ids[0];
    all.insert(all.end(), ids[1].begin(), ids[1].end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "two overlays had one id";
}

TEST(TwoWorldsTest, EachWorldRanksItsOwnCamerasInTheOrderTheyCameIn) {
    TestSupport::OnTwoWorlds([](int, World& world) {
        std::vector<Camera*> made;
        for (int i = 0; i < 50; ++i) made.push_back(world.CreateObject("Camera")->AddComponent<Camera>());
        EXPECT_EQ(Camera::allCameras(), made);
    });
}

TEST(TwoWorldsTest, BothWorldsMeasureWithTheDefaultFont) {
    if (!Font::Default()->valid()) GTEST_SKIP() << "the DejaVu font is not installed";
    const std::u32string text = U"Blueprint Racer 0123456789 \u00e9\u20ac";
    auto width = [&text] {
        const auto font = Font::Default();
        float w = 0;
        for (size_t i = 0; i < text.size(); ++i)
            w += font->Advance(text[i], 16) + (i + 1 < text.size() ? font->Kerning(text[i], text[i + 1], 16) : 0);
        return w;
    };
    const float expected = width();
    TestSupport::OnTwoWorlds([&](int, World&) {
        for (int i = 0; i < 20; ++i) ASSERT_EQ(width(), expected);
        ASSERT_NE(Font::Default()->AtlasFor(16), nullptr);  // baked on this thread
    });
}

}  // namespace
