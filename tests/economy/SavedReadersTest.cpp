// Each reader of a saved value outside the save system: a hostile value under its key reads as
// if the key were missing, and a log line names the key and the value.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/Time.h"
#include "race/management/BoosterTracker.h"
#include "race/management/Cooldown.h"
#include "race/simulation/CarInput.h"
#include "save/SavedValues.h"
#include "services/Consent.h"
#include "services/DoubleIncomeReward.h"
#include "services/RateManager.h"
#include "settings/Settings.h"
#include "tests/ui/UiFixture.h"
#include "tutorial/Tutorial.h"

namespace {

using Platform::PlayerPrefs;
using Platform::PrefsValue;

constexpr std::int64_t kNow = 1'800'000'000;

class SavedReadersTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Platform::Time::SetUtcClock([] { return kNow; });
    }
    void TearDown() override { Platform::Time::ResetUtcClock(); }
};

struct Case {
    const char* key;
    PrefsValue hostile;
    // What the reader makes of the store as it is (after the case's other keys were set).
    std::function<double(Platform::World&)> read;
    std::function<void()> context = [] {};
    // For a value of the right range that still must not stretch what it sets (a close time
    // ahead of the clock): at most this, in place of the missing key's reading and a log line.
    double atMost = -1;
};

// Makes an object with the reader on it, lets it start, reads and removes it again (the next
// read makes a new one: a second tutorial would give way to the first).
template <class T, class Read>
double Fresh(Platform::World& w, Read read) {
    Platform::GameObject* go = w.CreateObject("Reader");
    go->AddComponent<Platform::UI::RectTransform>();
    T* c = go->AddComponent<T>();
    w.Step(1.0f / 30);
    const double v = read(*c);
    w.DestroyImmediate(go);
    return v;
}

}  // namespace

TEST_F(SavedReadersTest, AHostileValueReadsAsAMissingOneAndIsNamedInTheLog) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int big = std::numeric_limits<int>::max();
    const auto sensitivity = [](Platform::World& w) {
        return Fresh<CarInput>(w, [](CarInput& c) { return double(c.sensitivity); });
    };
    const auto cooldown = [](Platform::World& w) {
        return Fresh<Cooldown>(w, [](Cooldown& c) {
            c.PassTime(true);
            return double(c.left());
        });
    };
    const auto closedAt = [] {
        PlayerPrefs::SetInt(Cooldown::closeTimeKey, static_cast<int>(kNow));
        PlayerPrefs::SetInt(RateManager::statusKey, static_cast<int>(RateManager::Status::Closed));
    };
    // The wait the rating popup is put off by, as its log line says.
    const auto rateDelay = [](Platform::World& w) {
        return Fresh<RateManager>(w, [](RateManager& r) {
            Platform::LogCapture log;
            r.ReloadPopupTimer();
            for (const auto& l : log.lines())
                if (l.text.starts_with("Rate left: ")) return std::stod(l.text.substr(11));
            return -1.0;
        });
    };
    const auto step = [](Platform::World& w) {
        return Fresh<Tutorial>(w, [](Tutorial&) { return double(Tutorial::Step); });
    };
    const auto boosters = [](Platform::World& w) {
        return Fresh<BoosterTracker>(w, [](BoosterTracker& b) { return double(b.count()); });
    };
    const std::vector<Case> cases = {
        {CarInput::sensitivityKey, nan, sensitivity},
        {CarInput::sensitivityKey, -inf, sensitivity},
        {CarInput::sensitivityKey, 3.4e38f, sensitivity},
        {CarInput::sensitivityKey, 12, sensitivity},
        {Cooldown::cooldownKey, 3.4e38f, cooldown, closedAt},
        {Cooldown::cooldownKey, inf, cooldown, closedAt},
        {Cooldown::cooldownKey, -50.0f, cooldown, closedAt},
        {Cooldown::cooldownKey, std::string("30"), cooldown, closedAt},
        {Cooldown::closeTimeKey, -5, cooldown, [] { PlayerPrefs::SetFloat(Cooldown::cooldownKey, 30); }},
        {Cooldown::closeTimeKey, big, cooldown, [] { PlayerPrefs::SetFloat(Cooldown::cooldownKey, 30); },
         SavedValues::maxCooldown},
        {RateManager::closeTimeKey, big, rateDelay, closedAt, RateManager::defaultPeriod},
        {RateManager::closeTimeKey, -5, rateDelay, closedAt},
        {RateManager::periodKey, -86400, rateDelay, closedAt},
        {RateManager::periodKey, big, rateDelay, closedAt},
        {RateManager::periodKey, 2.5f, rateDelay, closedAt},
        {Tutorial::stepKey, big, step},
        {Tutorial::stepKey, -3, step},
        {BoosterTracker::countKey, big, boosters},
        {BoosterTracker::countKey, -7, boosters},
        {Settings::steeringKey, 7, [](Platform::World&) { return double(int(Settings::steering())); }},
        {Settings::numberFormatKey, -1, [](Platform::World&) { return double(int(Settings::numberFormat())); }},
        {DoubleIncomeReward::activatedKey, 5,
         [](Platform::World&) { return double(DoubleIncomeReward::AlreadyPressed()); }},
        {Consent::key, 7, [](Platform::World&) { return double(Consent::ConsentRecorded()); }},
        {Consent::key, 1.0f, [](Platform::World&) { return double(Consent::HasConsent()); }},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.key) + " = " + Platform::PrefsRange::Describe(c.hostile);
        PlayerPrefs::Use(nullptr);
        c.context();
        const double missing = c.read(world);

        PlayerPrefs::Use(nullptr);
        c.context();
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) PlayerPrefs::SetInt(c.key, v);
                if constexpr (std::is_same_v<T, float>) PlayerPrefs::SetFloat(c.key, v);
                if constexpr (std::is_same_v<T, std::string>) PlayerPrefs::SetString(c.key, v);
            },
            c.hostile);
        Platform::LogCapture log;
        const double hostile = c.read(world);
        if (c.atMost >= 0) {
            EXPECT_GE(hostile, 0) << what;
            EXPECT_LE(hostile, c.atMost) << what;
            continue;
        }
        EXPECT_EQ(hostile, missing) << what;
        const std::string value = Platform::PrefsRange::Describe(c.hostile);
        bool named = false;
        for (const auto& l : log.lines())
            named = named || (l.text.find(c.key) != std::string::npos && l.text.find(value) != std::string::npos);
        EXPECT_TRUE(named) << what << " is not named in the log";
    }
}

// The type probe behind the readers tells a stored 0 of each type from a missing key.
TEST(PrefsRangeStored, TellsEveryTypeIncludingZeroAndNaN) {
    PlayerPrefs::Use(nullptr);
    const std::vector<PrefsValue> values = {
        0, 1, -1, 0.0f, -0.0f, 2.5f, std::numeric_limits<float>::quiet_NaN(), std::string(), std::string("0")};
    EXPECT_FALSE(Platform::PrefsRange::Stored("k"));
    for (const PrefsValue& v : values) {
        PlayerPrefs::Use(nullptr);
        std::visit(
            [](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, int>) PlayerPrefs::SetInt("k", x);
                if constexpr (std::is_same_v<T, float>) PlayerPrefs::SetFloat("k", x);
                if constexpr (std::is_same_v<T, std::string>) PlayerPrefs::SetString("k", x);
            },
            v);
        const auto got = Platform::PrefsRange::Stored("k");
        ASSERT_TRUE(got) << Platform::PrefsRange::Describe(v);
        EXPECT_EQ(got->index(), v.index()) << Platform::PrefsRange::Describe(v);
        EXPECT_EQ(Platform::PrefsRange::Describe(*got), Platform::PrefsRange::Describe(v));
    }
}
