/*
 * Checks the static preferences facade: which store it reads and writes, and when a world's
 * notifications or passing time make it flush. Each test installs a store that counts flushes in a
 * number shared with the fixture, so the count stays readable after the facade has destroyed that
 * store. Flushing on its own needs the facade to be attached to a world first; the tests then
 * drive that world by hand. Since the facade is global, the fixture detaches it and drops its
 * store after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/World.h"
#include "tests/platform/prefs/TempDir.h"

using namespace Platform;

namespace {

// A memory store that counts its flushes, the count outliving the store.
class CountingStore final : public PrefsStore {
public:
    explicit CountingStore(std::shared_ptr<int> flushes) : flushes_(std::move(flushes)) {}
    int GetInt(std::string_view k, int d) const override { return inner_.GetInt(k, d); }
    void SetInt(std::string_view k, int v) override { inner_.SetInt(k, v); }
    float GetFloat(std::string_view k, float d) const override { return inner_.GetFloat(k, d); }
    void SetFloat(std::string_view k, float v) override { inner_.SetFloat(k, v); }
    std::string GetString(std::string_view k, std::string_view d) const override { return inner_.GetString(k, d); }
    void SetString(std::string_view k, std::string_view v) override { inner_.SetString(k, v); }
    bool HasKey(std::string_view k) const override { return inner_.HasKey(k); }
    std::vector<std::pair<std::string, PrefsValue>> Entries() const override { return inner_.Entries(); }
    void DeleteKey(std::string_view k) override { inner_.DeleteKey(k); }
    void DeleteAll() override { inner_.DeleteAll(); }
    bool Flush() override {
        // Counts the call before passing it on, whether or not anything is pending. A count that
        // stays the same therefore means the facade did not ask for a flush.
        ++*flushes_;
        return inner_.Flush();
    }
    bool dirty() const override { return inner_.dirty(); }

private:
    std::shared_ptr<int> flushes_;
    MemoryPrefsStore inner_;
};

// Saves in its own pause callback, as the game's save system does.
struct SavesOnPause : Behaviour {
    void OnApplicationPause(bool paused) override {
        if (paused) PlayerPrefs::SetFloat("Wallet.money", 42);
    }
};

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        PlayerPrefs::Use(std::make_unique<CountingStore>(flushes));
    }
    void TearDown() override {
        // Detaching comes first, while the world member still exists; dropping the store
        // afterwards keeps its values from reaching the next test.
        PlayerPrefs::Detach();
        PlayerPrefs::Use(nullptr);
    }
    // Set up by its initialiser, so it already exists when SetUp hands a copy to the store.
    std::shared_ptr<int> flushes = std::make_shared<int>(0);
    World world;
};

}  // namespace

TEST_F(PlayerPrefsTest, FacadeReadsAndWritesTheSelectedStore) {
    PlayerPrefs::SetInt("Tutorial.step", 7);
    PlayerPrefs::SetFloat("Wallet.money", 12.5f);
    PlayerPrefs::SetString("Parts.cost", "{}");
    EXPECT_EQ(PlayerPrefs::store().GetInt("Tutorial.step"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("Wallet.money"), 12.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Parts.cost"), "{}");
    EXPECT_EQ(PlayerPrefs::GetInt("Nitro.count", 1), 1);
    // The key holds a float, so reading it as an int gives the default and not 12.
    EXPECT_EQ(PlayerPrefs::GetInt("Wallet.money"), 0);
    PlayerPrefs::DeleteKey("Tutorial.step");
    EXPECT_FALSE(PlayerPrefs::HasKey("Tutorial.step"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Wallet.money"));
    PlayerPrefs::Save();
    // Neither the writes nor the deletions above flush by themselves, so the explicit save is the
    // first and only one.
    EXPECT_EQ(*flushes, 1);
    EXPECT_FALSE(PlayerPrefs::store().dirty());
}

TEST_F(PlayerPrefsTest, ReplacingTheStoreFlushesTheOldOne) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
    // The old store is destroyed by the call, so its pending write has to be flushed before that;
    // the new one starts without the key.
    EXPECT_EQ(*flushes, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, NotificationsFlushOnlyWhenTheApplicationIsLeft) {
    PlayerPrefs::Attach(world);
    struct Case {
        const char* name;
        void (*notify)(World&);
        bool flushes;
    };
    const Case cases[] = {
        {"paused", [](World& w) { w.NotifyPause(true); }, true},
        {"resumed", [](World& w) { w.NotifyPause(false); }, false},
        {"focus lost", [](World& w) { w.NotifyFocus(false); }, true},
        {"focus gained", [](World& w) { w.NotifyFocus(true); }, false},
        {"quit", [](World& w) { w.NotifyQuit(); }, true},
    };
    for (const auto& c : cases) {
        // A changed value makes the store dirty before each notification; without it even the
        // leaving cases would have nothing to flush.
        PlayerPrefs::SetInt("counter", PlayerPrefs::GetInt("counter") + 1);
        const int before = *flushes;
        c.notify(world);
        EXPECT_EQ(*flushes - before, c.flushes ? 1 : 0) << c.name;
        // The store stays dirty exactly in the cases that must not flush.
        EXPECT_EQ(PlayerPrefs::store().dirty(), !c.flushes) << c.name;
        // Clears what the non-flushing cases left behind, so each case starts clean.
        PlayerPrefs::Save();
    }
    // Nothing unwritten: no flush at all.
    const int before = *flushes;
    // Pausing does flush in the first case above, so an unchanged count here is due to the clean
    // store alone.
    world.NotifyPause(true);
    EXPECT_EQ(*flushes, before);
}

TEST_F(PlayerPrefsTest, WritesMadeInThePauseCallbacksAreInTheFlush) {
    world.CreateObject("Save")->AddComponent<SavesOnPause>();
    PlayerPrefs::Attach(world);
    world.Step(0.1f);
    // The flush has to come after the behaviours' callbacks. Before them the store would be clean,
    // the count would stay 0 and the 42 would be left unwritten.
    world.NotifyPause(true);
    EXPECT_EQ(PlayerPrefs::GetFloat("Wallet.money"), 42);
    EXPECT_EQ(*flushes, 1);
    EXPECT_FALSE(PlayerPrefs::store().dirty());
}

TEST_F(PlayerPrefsTest, UnwrittenChangesAreFlushedWithinTwoSecondsOfUnscaledTime) {
    PlayerPrefs::Attach(world);
    // Scaled time stands still from here on, so only a timer on unscaled time can reach two
    // seconds.
    world.time().timeScale = 0;  // a paused game still saves
    world.Step(0.5f);
    EXPECT_EQ(*flushes, 0) << "nothing to write";

    // The frame it falls in began at 0.5. The three steps below end at 1.0, 1.5 and 2.0, too early
    // to flush, and the fourth ends at 2.5.
    PlayerPrefs::SetInt("a", 1);  // during the frame ending at 1.0
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(0.5f);
        EXPECT_EQ(*flushes, 0) << "frame " << frame;
    }
    world.Step(0.5f);  // 2 s after the frame in which it was written began
    EXPECT_EQ(*flushes, 1);
    EXPECT_FALSE(PlayerPrefs::store().dirty());

    for (int frame = 0; frame < 10; ++frame) world.Step(0.5f);
    EXPECT_EQ(*flushes, 1) << "no flush while nothing changes";

    // Writing every frame still flushes every two seconds.
    for (int frame = 0; frame < 40; ++frame) {
        // Starting at 10 makes each value differ from the one before, so no write is skipped as
        // unchanged.
        PlayerPrefs::SetInt("a", frame + 10);
        world.Step(0.1f);
    }
    // 40 frames of 0.1 s are 4 s, which adds two flushes to the first. A timer that started again
    // at each write would add none.
    EXPECT_EQ(*flushes, 3);
}

TEST_F(PlayerPrefsTest, DetachedOrGoneWorldsFlushNothing) {
    PlayerPrefs::Attach(world);
    EXPECT_TRUE(PlayerPrefs::attached());
    PlayerPrefs::Detach();
    EXPECT_FALSE(PlayerPrefs::attached());
    PlayerPrefs::SetInt("a", 1);
    world.NotifyPause(true);
    world.NotifyQuit();
    // Five seconds pass with a write pending, more than enough for the timed flush if it were
    // still connected.
    for (int i = 0; i < 10; ++i) world.Step(0.5f);
    EXPECT_EQ(*flushes, 0);

    {
        World other;
        PlayerPrefs::Attach(other);
        EXPECT_TRUE(PlayerPrefs::attached());
    }
    // The world ended while attached and nobody called Detach, so the facade must have noticed by
    // itself.
    EXPECT_FALSE(PlayerPrefs::attached());
    PlayerPrefs::Detach();  // safe after the world is gone
    PlayerPrefs::Attach(world);
    PlayerPrefs::Attach(world);  // again: one set of hooks only
    // The value set while detached is still pending, which gives this pause something to write.
    world.NotifyPause(true);
    EXPECT_EQ(*flushes, 1);
}

TEST_F(PlayerPrefsTest, OpenDefaultKeepsValuesInAFileInTheGivenFolder) {
    PrefsTesting::TempDir dir;
    const std::string folder = (dir.path() / "data" / "nested").string();
    // Neither level of the folder exists yet, so opening has to create both.
    ASSERT_TRUE(PlayerPrefs::OpenDefault(folder));
    EXPECT_EQ(*flushes, 0) << "nothing was pending in the replaced store";
    PlayerPrefs::SetInt("Level.027!4#", 3);
    PlayerPrefs::Save();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "prefs.db"));
    PlayerPrefs::Use(nullptr);
    // With the file's store put away the key is gone, so the value read after reopening can only
    // come from the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("Level.027!4#"));
    ASSERT_TRUE(PlayerPrefs::OpenDefault(folder));
    EXPECT_EQ(PlayerPrefs::GetInt("Level.027!4#"), 3);
    PlayerPrefs::Use(nullptr);  // closes the file before the folder goes
}
