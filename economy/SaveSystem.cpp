/*
 * Copies the workshop's state between its components and the preferences store, under one fixed
 * key per component. Awake restores everything once; losing focus, pausing, quitting or a call to
 * Save writes it back. Before restoring, the stored format version is checked, and data without a
 * valid one is set aside and wiped, so the components then start from defaults. Components that
 * aren't linked are skipped in both directions.
 */
#include "economy/SaveSystem.h"

#include <filesystem>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "tutorial/Tutorial.h"

namespace Racer {

using Platform::PlayerPrefs;

namespace {
// These names are the save format: Restore, SaveData and WorkshopKeys share them, and a renamed
// key would leave the player's existing value unread.
constexpr const char* kWallet = "Wallet.money";
constexpr const char* kIncome = "Income.level";
constexpr const char* kIncomeCost = "Income.cost";
constexpr const char* kPartsCost = "Parts.cost";
constexpr const char* kUpgrades = "UpgradeSystem.status";
constexpr const char* kMerge = "MergeSystem.status";
constexpr const char* kProgression = "Environment.progression";

// Tells a key that was never stored from one that holds an empty text, so the receiver can choose
// its own default.
std::optional<std::string> StoredText(const char* key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetString(key);
}

// "20261223T164500Z", for the copy's name.
std::string UtcStamp() {
    const std::time_t t = static_cast<std::time_t>(Platform::Time::UtcNow());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}
}  // namespace

const std::array<const char*, 7>& SaveSystem::WorkshopKeys() {
    static const std::array<const char*, 7> keys = {kWallet,   kIncome, kIncomeCost, kPartsCost,
                                                    kUpgrades, kMerge,  kProgression};
    return keys;
}

void SaveSystem::Save() {
    if (SaveSystem* s = instance()) s->SaveData();
}

void SaveSystem::Awake() {
    Utility::Singleton<SaveSystem>::Awake();
    // An instance about to be destroyed must not go on to restore, or it would push saved data
    // into components a second time.
    if (destroyPending()) return;
    Restore();
}

void SaveSystem::Restore() {
    // A missing version reads as 0, so the very first launch passes through Wipe too. It has to
    // run before the reads below, which then find no values and fall back to 0 money and level 1.
    if (PlayerPrefs::GetInt(Version, 0) <= 0) Wipe();
    if (Wallet* w = wallet.get()) w->Store(Value(PlayerPrefs::GetFloat(kWallet, 0)));
    if (Income* i = income.get()) i->Store(Value(PlayerPrefs::GetFloat(kIncome, 1)));
    if (incomeButton) incomeButton.store(StoredText(kIncomeCost));
    if (partButton) partButton.store(StoredText(kPartsCost));
    if (upgrader) upgrader.store(StoredText(kUpgrades));
    if (merger) merger.store(StoredText(kMerge));
    if (envMgr) envMgr.store(StoredText(kProgression));
}

void SaveSystem::Wipe() {
    // One stored tutorial step or workshop key is enough to count as progress; a fresh install has
    // none and so makes no copy.
    bool progress = PlayerPrefs::HasKey(Tutorial::stepKey);
    for (const char* key : WorkshopKeys()) progress = progress || PlayerPrefs::HasKey(key);
    if (progress) {
        // The wipe is for a format this build does not read; the player's data is kept aside
        // rather than lost, in case it has to be recovered by hand.
        auto* sqlite = dynamic_cast<Platform::SqlitePrefsStore*>(&PlayerPrefs::store());
        // Only a persistent SQLite store has a file that can be copied; with any other store the
        // wipe goes ahead without a copy.
        if (sqlite && sqlite->persistent()) {
            // Flushes pending values first, so that the copied file or its log includes them.
            PlayerPrefs::Save();
            namespace fs = std::filesystem;
            const std::string copy = sqlite->path() + ".bak-" + UtcStamp();
            // With an error code the copy reports failure instead of throwing, and the wipe below
            // still takes place.
            std::error_code ec;
            fs::copy_file(sqlite->path(), copy, fs::copy_options::overwrite_existing, ec);
            // The write-ahead log holds the latest flushes until they are checkpointed.
            if (!ec && fs::exists(sqlite->path() + "-wal"))
                fs::copy_file(sqlite->path() + "-wal", copy + "-wal", fs::copy_options::overwrite_existing, ec);
            if (ec)
                Platform::Log::Error("Save data of an older format could not be copied to " + copy + ": " +
                                         ec.message() + "; wiping it anyway",
                                     this);
            else
                Platform::Log::Warning("Save data of an older format copied to " + copy + " before the wipe", this);
        }
    }
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(Tutorial::stepKey, 0);
    // Set after DeleteAll, which would remove it; without it the next launch would wipe again.
    PlayerPrefs::SetInt(Version, 1);
    if (!Tutorial::Completed())
        if (Tutorial* t = Tutorial::instance()) t->Revert(Tutorial::Passed(Tutorial::Chapter::Basics) ? 6 : 0, true);
}

void SaveSystem::SaveData() {
    // Nothing is written until the Basics chapter is passed, so quitting during it leaves the
    // stored workshop values as they were.
    if (!enabled() || !Tutorial::Passed(Tutorial::Chapter::Basics)) return;
    Platform::Log::Info("Saved");
    ++saves;
    if (Wallet* w = wallet.get()) PlayerPrefs::SetFloat(kWallet, w->Dump().value);
    if (Income* i = income.get()) PlayerPrefs::SetFloat(kIncome, i->Dump().value);
    // An unlinked component leaves its key untouched, so its earlier saved state isn't overwritten
    // with an empty one.
    if (incomeButton) PlayerPrefs::SetString(kIncomeCost, incomeButton.dump());
    if (partButton) PlayerPrefs::SetString(kPartsCost, partButton.dump());
    if (upgrader) PlayerPrefs::SetString(kUpgrades, upgrader.dump());
    if (merger) PlayerPrefs::SetString(kMerge, merger.dump());
    if (envMgr) PlayerPrefs::SetString(kProgression, envMgr.dump());
}

void SaveSystem::OnApplicationFocus(bool focused) {
    // Only leaving saves; regaining focus doesn't. Focus, pause and quit may follow one another,
    // and a repeated save simply writes the same keys again.
    if (!focused) SaveData();
}
void SaveSystem::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}
void SaveSystem::OnApplicationQuit() {
    SaveData();
}

}  // namespace Racer
