/*
 * Checks how the save system restores and stores the workshop's values through PlayerPrefs.
 * Whatever a test wants restored has to be in the prefs before MakeSaver, because activating the
 * save system runs the restore. A version key set beforehand makes it a normal start, where stored
 * values are read back; without it the stored values are wiped. The last two tests put a SQLite
 * store in a temporary directory to see whether that wipe leaves a copy of the database beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "merge/UpgradeStatus.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "save/SaveSystem.h"
#include "tests/economy/IdleFixture.h"

using namespace Racer;
using namespace Racer::Testing;
using namespace Platform;

namespace {

// A stand-in for a saved component with a JSON record.
struct Holder : Behaviour {
    UpgradeStatus status{0, 0, 0};
    // Set when the restore hands over no record, which tells a missing or unreadable one from a
    // stored status of 0, 0, 0.
    bool storedNone = false;
};

class SaveSystemTest : public IdleFixture {
protected:
    // A save system with the idle set-up and a holder bound as the upgrade record; the save
    // system restores on creation, as in the workshop scene.
    SaveSystem* MakeSaver() {
        GameObject* go = world.CreateObject("Holder");
        holder = go->AddComponent<Holder>();
        GameObject* s = world.CreateObject("SaveSystem");
        // Inactive while the references and the record are filled in, since the restore on
        // activation needs them.
        s->SetActive(false);
        saver = s->AddComponent<SaveSystem>();
        saver->wallet = wallet;
        saver->income = income;
        // The first function supplies the status to save, the second takes the restored one, or an
        // empty optional if there is none to use.
        saver->upgrader = SaveSystem::Record::Of<UpgradeStatus>(
            holder, [](Holder& h) { return h.status; },
            [](Holder& h, const std::optional<UpgradeStatus>& v) {
                h.storedNone = !v;
                h.status = v.value_or(UpgradeStatus(0, 0, 0));
            });
        s->SetActive(true);
        return saver;
    }
    Holder* holder = nullptr;
    SaveSystem* saver = nullptr;
};

TEST_F(SaveSystemTest, FirstLaunchWipesAndStartsFromDefaults) {
    PlayerPrefs::SetString("Nitro.count", "5");
    Build(0);
    MakeSaver();
    EXPECT_FALSE(PlayerPrefs::HasKey("Nitro.count"));
    // The fallback of -1 would show up if the key were absent, so a 0 proves the step was written
    // after the wipe.
    EXPECT_EQ(PlayerPrefs::GetInt("Tutorial.step", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveSystem::Version), 1);
    EXPECT_EQ(Wallet::money(), 0);
    EXPECT_EQ(income->level, 1);
    EXPECT_TRUE(holder->storedNone);
}

TEST_F(SaveSystemTest, NothingIsSavedDuringTheBasicsChapter) {
    PlayerPrefs::SetInt(SaveSystem::Version, 1);
    Build(5);
    MakeSaver();
    // Gives the pause a changed balance to save, so the missing keys below are not due to an
    // untouched wallet.
    wallet->Store(Value(300.0f));
    world.NotifyPause(true);
    for (const char* key : SaveSystem::WorkshopKeys()) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(saver->saves, 0);
    tutorial->SetStep(7);
    world.NotifyPause(true);
    for (const char* key : SaveSystem::WorkshopKeys()) {
        // MakeSaver binds only the wallet, the income and the upgrade record, so these four keys
        // have nothing to write them and stay absent.
        const bool bound = std::string(key) != "Income.cost" && std::string(key) != "Parts.cost" &&
                           std::string(key) != "MergeSystem.status" && std::string(key) != "Environment.progression";
        EXPECT_EQ(PlayerPrefs::HasKey(key), bound) << key;
    }
    // The pause during the chapter did not count as a save; only the second one did.
    EXPECT_EQ(saver->saves, 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Wallet.money"), 300);
}

TEST_F(SaveSystemTest, StoredValuesComeBack) {
    PlayerPrefs::SetInt(SaveSystem::Version, 1);
    PlayerPrefs::SetFloat("Wallet.money", 1234.5f);
    PlayerPrefs::SetFloat("Income.level", 4.0f);
    PlayerPrefs::SetString("UpgradeSystem.status", R"({"engine":3,"wheels":2,"body":1})");
    Build(7);
    MakeSaver();
    EXPECT_FLOAT_EQ(Wallet::money(), 1234.5f);
    EXPECT_EQ(income->level, 4);
    EXPECT_EQ(holder->status, UpgradeStatus(3, 2, 1));
}

TEST_F(SaveSystemTest, AnUnreadableRecordFallsBackAsAMissingOne) {
    PlayerPrefs::SetInt(SaveSystem::Version, 1);
    // Broken JSON: the key has no quotes and the object never closes.
    PlayerPrefs::SetString("UpgradeSystem.status", "{engine:");
    Build(7);
    LogCapture log;
    MakeSaver();
    EXPECT_TRUE(holder->storedNone);
    EXPECT_EQ(holder->status, UpgradeStatus(0, 0, 0));
}

TEST_F(SaveSystemTest, AWipeOfADatabaseWithProgressKeepsACopy) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("br-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string db = (dir / "prefs.db").string();
    {
        // The block destroys this store before the next one opens the same file, so the balance of
        // 777 has to come from disk.
        auto store = std::make_unique<SqlitePrefsStore>(db);
        store->SetFloat("Wallet.money", 777);
        store->SetInt("0.9.43", 1);  // an older build's marker
        store->Flush();
    }
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(db));
    Build(0);
    LogCapture log;
    MakeSaver();
    EXPECT_EQ(Wallet::money(), 0);
    std::string copy;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.bak-", 0) == 0 && e.path().extension() != ".db-wal" &&
            e.path().string().find("-wal") == std::string::npos)
            copy = e.path().string();
    // Stops the test here, as the lines below need a real path to open.
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(log.Contains("copied to " + copy));
    PlayerPrefs::Use(nullptr);
    SqlitePrefsStore old(copy);
    EXPECT_FLOAT_EQ(old.GetFloat("Wallet.money"), 777);
    fs::remove_all(dir);
}

TEST_F(SaveSystemTest, AFirstLaunchMakesNoCopy) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("br-save-new-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>((dir / "prefs.db").string()));
    Build(0);
    MakeSaver();
    int copies = 0;
    // Each comparison adds 0 or 1, so copies counts the names containing ".bak-".
    for (const auto& e : fs::directory_iterator(dir)) copies += e.path().string().find(".bak-") != std::string::npos;
    EXPECT_EQ(copies, 0);
    // Lets go of the store before its directory is deleted.
    PlayerPrefs::Use(nullptr);
    fs::remove_all(dir);
}

}  // namespace
