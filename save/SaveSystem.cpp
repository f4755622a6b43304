#include "save/SaveSystem.h"

#include <filesystem>
#include <map>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "save/SavedValues.h"
#include "tutorial/Tutorial.h"

namespace Racer {

using Platform::PlayerPrefs;

namespace {
constexpr const char* kWallet = "Wallet.money";
constexpr const char* kIncome = "Income.level";
constexpr const char* kIncomeCost = "Income.cost";
constexpr const char* kPartsCost = "Parts.cost";
constexpr const char* kUpgrades = "UpgradeSystem.status";
constexpr const char* kMerge = "MergeSystem.status";
constexpr const char* kProgression = "Environment.progression";

using Stored = std::map<std::string, Platform::PrefsValue, std::less<>>;

// The stored value of `key` if it passes `problem` (SavedValues::Problem or TypeProblem); none,
// with a log line naming the key and the value, when it does not.
template <class Problem>
const Platform::PrefsValue* Checked(const Stored& stored, const char* key, Problem problem, const SaveSystem* by) {
    auto it = stored.find(key);
    if (it == stored.end()) return nullptr;
    if (auto why = problem(key, it->second)) {
        Platform::Log::Warning("SaveSystem: refused the saved \"" + std::string(key) +
                                   "\" = " + SavedValues::Describe(it->second) + " (" + *why +
                                   "); it falls back as if it were missing",
                               by);
        return nullptr;
    }
    return &it->second;
}

std::optional<std::string> TextOf(const Platform::PrefsValue* v) {
    if (!v) return std::nullopt;
    return std::get<std::string>(*v);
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
    if (destroyPending()) return;
    Restore();
    // After the restore: the balance applied from the save is no change to save.
    if (Wallet* w = wallet.get()) {
        heard_ = w;
        Platform::Ref<SaveSystem> self(this);
        walletListener_ = w->OnChange.AddListener([self](double) {
            if (SaveSystem* s = self.get()) {
                s->MarkDue();
                s->walletDue_ = true;
            }
        });
    }
}

void SaveSystem::OnDestroy() {
    if (Wallet* w = heard_.get()) w->OnChange.RemoveListener(walletListener_);
    walletListener_ = 0;
}

void SaveSystem::Restore() {
    if (PlayerPrefs::GetInt(Version, 0) <= 0) Wipe();
    Stored stored;
    for (auto& [key, value] : PlayerPrefs::Entries())
        if (SavedValues::Checked(key) || key == SavedValues::exactMoneyKey) stored.emplace(key, value);
    const auto full = [](std::string_view k, const Platform::PrefsValue& v) { return SavedValues::Problem(k, v); };
    const auto typed = [](std::string_view k, const Platform::PrefsValue& v) { return SavedValues::TypeProblem(k, v); };
    if (Wallet* w = wallet.get()) {
        const auto* saved = Checked(stored, kWallet, full, this);
        double money = saved ? std::get<float>(*saved) : 0.0;
        // The exact balance counts only while it still agrees with the float beside it: a build
        // that knows only the float may have written a newer balance since.
        if (const auto* exact = Checked(stored, SavedValues::exactMoneyKey, full, this); exact && saved) {
            const double e = *SavedValues::ReadExact(std::get<std::string>(*exact));
            if (SavedValues::StoredFloat(e) == std::get<float>(*saved))
                money = e;
            else
                Platform::Log::Info("SaveSystem: the exact balance is older than \"Wallet.money\"; using the latter",
                                    this);
        }
        w->Store(Value(money));
    }
    if (Income* i = income.get()) {
        const auto* saved = Checked(stored, kIncome, full, this);
        i->Store(Value(saved ? static_cast<double>(std::get<float>(*saved)) : 1.0));
    }
    if (incomeButton) incomeButton.store(TextOf(Checked(stored, kIncomeCost, full, this)));
    if (partButton) partButton.store(TextOf(Checked(stored, kPartsCost, full, this)));
    // These readers keep what is sound in a record and log what they drop.
    if (upgrader) upgrader.store(TextOf(Checked(stored, kUpgrades, typed, this)));
    if (merger) merger.store(TextOf(Checked(stored, kMerge, typed, this)));
    if (envMgr) envMgr.store(TextOf(Checked(stored, kProgression, typed, this)));
    due_ = false;
}

void SaveSystem::Wipe() {
    bool progress = PlayerPrefs::HasKey(Tutorial::stepKey);
    for (const char* key : WorkshopKeys()) progress = progress || PlayerPrefs::HasKey(key);
    if (progress) {
        // The wipe is for a format this build does not read; the player's data is kept aside
        // rather than lost, in case it has to be recovered by hand.
        auto* sqlite = dynamic_cast<Platform::SqlitePrefsStore*>(&PlayerPrefs::store());
        if (sqlite && sqlite->persistent()) {
            PlayerPrefs::Save();
            namespace fs = std::filesystem;
            const std::string copy = sqlite->path() + ".bak-" + UtcStamp();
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
    PlayerPrefs::SetInt(Version, 1);
    if (!Tutorial::Completed())
        if (Tutorial* t = Tutorial::instance())
            t->Revert(Tutorial::Passed(Tutorial::Chapter::Basics) ? Tutorial::Lesson::MergePair
                                                                  : Tutorial::Lesson::BuyFirstPart,
                      true);
}

void SaveSystem::SaveData() {
    if (!enabled() || !Tutorial::Passed(Tutorial::Chapter::Basics)) return;
    Platform::Log::Info("Saved");
    ++saves;
    savedFrame_ = Platform::Time::frameCount();
    WriteAll();
}

void SaveSystem::LateUpdate() {
    // What changed after this frame's save moment belongs to it: the records are written again
    // (a key written with what it holds is no change to the store, so this costs no disk write
    // when nothing changed). Records without a change event are covered the same way.
    if (!enabled() || !Tutorial::Passed(Tutorial::Chapter::Basics)) return;
    if (savedFrame_ == Platform::Time::frameCount())
        WriteAll();
    else if (walletDue_ && Platform::Time::unscaledTime() - walletWritten_ >= walletDelay)
        WriteWallet();
}

void SaveSystem::WriteWallet() {
    walletDue_ = false;
    walletWritten_ = Platform::Time::unscaledTime();
    if (Wallet* w = wallet.get()) {
        const double money = w->Dump().value;
        PlayerPrefs::SetFloat(kWallet, SavedValues::StoredFloat(money));
        PlayerPrefs::SetString(SavedValues::exactMoneyKey, SavedValues::ExactText(money));
    }
}

void SaveSystem::WriteAll() {
    due_ = false;
    WriteWallet();
    if (Income* i = income.get()) PlayerPrefs::SetFloat(kIncome, i->Dump().value);
    if (incomeButton) PlayerPrefs::SetString(kIncomeCost, incomeButton.dump());
    if (partButton) PlayerPrefs::SetString(kPartsCost, partButton.dump());
    if (upgrader) PlayerPrefs::SetString(kUpgrades, upgrader.dump());
    if (merger) PlayerPrefs::SetString(kMerge, merger.dump());
    if (envMgr) PlayerPrefs::SetString(kProgression, envMgr.dump());
}

void SaveSystem::OnApplicationFocus(bool focused) {
    if (!focused) SaveData();
}
void SaveSystem::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}
void SaveSystem::OnApplicationQuit() {
    SaveData();
}

}  // namespace Racer
