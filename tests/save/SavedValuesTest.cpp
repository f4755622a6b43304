// Hostile and precise saved values: every checked key with values a damaged store or a crafted
// import can hold (each refused as it is read, with a log line naming key and value, and by an
// import before it touches the store), the balance kept to the dollar far above a float's reach,
// and the save hearing the wallet instead of relying on every money site to ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "economy/Income.h"
#include "economy/Price.h"
#include "economy/Wallet.h"
#include "merge/ButtonState.h"
#include "merge/UpgradeStatus.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/World.h"
#include "save/SaveSystem.h"
#include "save/SavedValues.h"
#include "settings/SaveTransfer.h"
#include "tutorial/Tutorial.h"

using namespace Racer;
using namespace Platform;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kHuge = std::numeric_limits<float>::max();

struct Kept : Behaviour {
    std::optional<ButtonState> button;
    bool heard = false;
};

// The workshop's saved parts in `world`: tutorial past the Basics chapter, wallet, income, a
// stand-in income-upgrade button, and the save system, which restores on creation as in the
// workshop scene.
struct Workshop {
    explicit Workshop(World& world) {
        world.CreateObject("Tutorial")->AddComponent<Tutorial>()->SetStep(7);
        wallet = world.CreateObject("Wallet")->AddComponent<Wallet>();
        income = world.CreateObject("Income")->AddComponent<Income>();
        kept = world.CreateObject("Button")->AddComponent<Kept>();
        GameObject* s = world.CreateObject("SaveSystem");
        s->SetActive(false);
        saver = s->AddComponent<SaveSystem>();
        saver->wallet = wallet;
        saver->income = income;
        saver->incomeButton = SaveSystem::Record::Of<ButtonState>(
            kept, [](Kept& k) { return k.button.value_or(ButtonState{}); },
            [](Kept& k, const std::optional<ButtonState>& v) {
                k.heard = true;
                k.button = v;
            });
        s->SetActive(true);
    }
    Wallet* wallet = nullptr;
    Income* income = nullptr;
    Kept* kept = nullptr;
    SaveSystem* saver = nullptr;
};

void Put(const char* key, const PrefsValue& value) {
    if (const int* i = std::get_if<int>(&value))
        PlayerPrefs::SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
        PlayerPrefs::SetFloat(key, *f);
    else
        PlayerPrefs::SetString(key, std::get<std::string>(value));
}

class SavedValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::SetInt(SaveSystem::Version, 1);
    }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
};

struct HostileCase {
    const char* key;
    PrefsValue value;
    const char* shown;  // how the log line names the value
};

// Each checked key with the values that once got through: NaN, both infinities, the largest
// float, negatives, zero levels, INT_MAX levels and the wrong type.
std::vector<HostileCase> HostileCases() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {
        {"Wallet.money", nan, "nan"},
        {"Wallet.money", kInf, "inf"},
        {"Wallet.money", -kInf, "-inf"},
        {"Wallet.money", -kHuge, "-3.40282347e+38"},
        {"Wallet.money", -1.0f, "-1"},
        {"Wallet.money", std::string("1000"), "\"1000\""},
        {"Wallet.money", 1000, "1000"},
        {"Income.level", nan, "nan"},
        {"Income.level", kInf, "inf"},
        {"Income.level", kHuge, "3.40282347e+38"},
        {"Income.level", -kInf, "-inf"},
        {"Income.level", 0.0f, "0"},
        {"Income.level", -3.0f, "-3"},
        {"Income.level", 2147483648.0f, "2.14748365e+09"},
        {"Income.level", std::string("4"), "\"4\""},
        {"Income.level", 0.5f, "0.5"},  // the nearest level, halves to even, is 0
        {"Income.cost", std::string(R"({"level":2147483647,"adsActive":false})"), "\"{\"level\":2147483647"},
        {"Income.cost", std::string(R"({"level":0,"adsActive":false})"), "\"{\"level\":0"},
        {"Income.cost", std::string(R"({"level":-5,"adsActive":false})"), "\"{\"level\":-5"},
        {"Income.cost", std::string(R"({"level":1e400})"), "\"{\"level\":1e400}\""},
        {"Income.cost", 3.0f, "3"},
    };
}

TEST_F(SavedValuesTest, HostileStoredValuesFallBackWithALogLineNamingKeyAndValue) {
    for (const HostileCase& c : HostileCases()) {
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::SetInt(SaveSystem::Version, 1);
        // Sound values beside it, so a refusal of one key cannot take the others along.
        PlayerPrefs::SetFloat("Wallet.money", 250);
        PlayerPrefs::SetFloat("Income.level", 3);
        PlayerPrefs::SetString("Income.cost", R"({"level":3,"adsActive":false})");
        Put(c.key, c.value);
        const std::string what = std::string(c.key) + " = " + SavedValues::Describe(c.value);
        World world;
        LogCapture log;
        Workshop w(world);
        EXPECT_TRUE(log.Contains(std::string("refused the saved \"") + c.key + "\" = " + c.shown)) << what;
        const std::string key = c.key;
        // The refused key takes its default; the sound ones come back.
        EXPECT_EQ(Wallet::money(), key == "Wallet.money" ? 0.0 : 250.0) << what;
        EXPECT_EQ(w.income->level, key == "Income.level" ? 1 : 3) << what;
        ASSERT_TRUE(w.kept->heard) << what;
        EXPECT_EQ(w.kept->button.has_value(), key != "Income.cost") << what;
        // The formulas got a level they can work with, quickly.
        EXPECT_TRUE(std::isfinite(w.income->Factor())) << what;
    }
}

TEST_F(SavedValuesTest, AnImportRefusesWhatTheReaderRefusesThoughItsChecksumIsRight) {
    for (const HostileCase& c : HostileCases()) {
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::SetFloat("Wallet.money", 250);
        Put(c.key, c.value);
        // An export made by the game itself: the checksum anyone can compute is right.
        const std::string text = SaveTransfer::ExportText();
        const std::string what = std::string(c.key) + " = " + SavedValues::Describe(c.value);
        EXPECT_TRUE(SaveTransfer::ImportText(text, false).ok) << what;
        const SaveTransfer::Result r = SaveTransfer::ImportText(text, false, SavedValues::Problem);
        EXPECT_FALSE(r.ok) << what;
        EXPECT_NE(r.message.find(std::string("\"") + c.key + "\""), std::string::npos) << what << ": " << r.message;
    }
    // Sound values pass, the tutorial's step and the exact balance included.
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetFloat("Wallet.money", 1e8f);
    PlayerPrefs::SetString(SavedValues::exactMoneyKey, "100000001");
    PlayerPrefs::SetFloat("Income.level", 1000);
    PlayerPrefs::SetInt("Tutorial.step", 13);
    PlayerPrefs::SetFloat("RaceCooldown", -1);
    PlayerPrefs::SetInt("Nitro.count", 3);
    PlayerPrefs::SetFloat("Settings.Sensitivity", 0.28f);
    PlayerPrefs::SetString("MergeSystem.status", R"({"costs":[{"value":5,"_unit":0}],"items":[null]})");
    const SaveTransfer::Result ok = SaveTransfer::ImportText(SaveTransfer::ExportText(), false, SavedValues::Problem);
    EXPECT_TRUE(ok.ok) << ok.message;
    // The other components' keys: a value that would stop the game is refused too.
    const std::pair<const char*, PrefsValue> others[] = {
        {"RaceCooldown", kInf},          {"RaceCooldown", std::numeric_limits<float>::quiet_NaN()},
        {"RaceCooldown", kHuge},         {"Nitro.count", 2147483647},
        {"RaceSystem.playCount", -1},    {"RaceSystem.closed", 7},
        {"Settings.Sensitivity", -kInf}, {"CloseTime", std::string("yesterday")},
    };
    for (const auto& [key, value] : others) {
        PlayerPrefs::Use(nullptr);
        Put(key, value);
        const SaveTransfer::Result r =
            SaveTransfer::ImportText(SaveTransfer::ExportText(), false, SavedValues::Problem);
        EXPECT_FALSE(r.ok) << key << " = " << SavedValues::Describe(value);
    }
    // Records the restore salvages are still checked whole by an import.
    for (auto [key, text] :
         {std::pair{"UpgradeSystem.status", R"({"engine":13,"wheels":0,"body":0})"},
          std::pair{"MergeSystem.status", R"({"costs":[{"value":-1,"_unit":0}],"items":[]})"},
          std::pair{"MergeSystem.status", R"({"costs":[],"items":[{"type":7,"tier":3}]})"},
          std::pair{"Environment.progression", R"({"ID":1,"placeID":0,"level":2147483647,"count":0})"},
          std::pair{"Tutorial.step", ""}}) {
        PlayerPrefs::Use(nullptr);
        if (std::string(key) == "Tutorial.step")
            PlayerPrefs::SetInt(key, 2147483647);
        else
            PlayerPrefs::SetString(key, text);
        const SaveTransfer::Result r =
            SaveTransfer::ImportText(SaveTransfer::ExportText(), false, SavedValues::Problem);
        EXPECT_FALSE(r.ok) << key << " " << text;
    }
}

TEST_F(SavedValuesTest, ADollarOnAHundredMillionIsKeptThroughTheSave) {
    {
        World world;
        Workshop w(world);
        w.wallet->Store(Value(100'000'000.0));
        ASSERT_TRUE(Wallet::Deposit(1));
        EXPECT_EQ(Wallet::money(), 100'000'001.0);
        ASSERT_TRUE(Wallet::Withdraw(0.25));
        EXPECT_EQ(Wallet::money(), 100'000'000.75);
        w.saver->SaveData();
        // An older build reads the float it always read.
        EXPECT_EQ(PlayerPrefs::GetFloat("Wallet.money"), 1e8f);
    }
    {
        World world;
        Workshop w(world);
        EXPECT_EQ(Wallet::money(), 100'000'000.75);
    }
    // An older save (the float alone) loads as it is; an exact balance that no longer agrees with
    // the float (an older build wrote the float since) gives way to it.
    for (auto [exact, want] : {std::pair{"", 1234.5}, std::pair{"99999.125", 1234.5}, std::pair{"1234.5", 1234.5}}) {
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::SetInt(SaveSystem::Version, 1);
        PlayerPrefs::SetFloat("Wallet.money", 1234.5f);
        if (*exact) PlayerPrefs::SetString(SavedValues::exactMoneyKey, exact);
        World world;
        Workshop w(world);
        EXPECT_EQ(Wallet::money(), want) << exact;
    }
    // A balance beyond the float range keeps the largest float beside it, not an infinity that
    // the restore would refuse, and comes back whole.
    {
        World world;
        Workshop w(world);
        w.wallet->Store(Value(1e39));
        w.saver->SaveData();
        EXPECT_EQ(PlayerPrefs::GetFloat("Wallet.money"), kHuge);
    }
    {
        World world;
        Workshop w(world);
        EXPECT_EQ(Wallet::money(), 1e39);
    }
    // The prices and the income are doubles too: a price above a float's step keeps its cents.
    EXPECT_EQ(Price(100'000'000.0) + 0.5, 100'000'000.5);
}

// Stands for a money site: in one frame it asks for the save and only then pays.
struct PayAfterSaving : Behaviour {
    Ref<SaveSystem> saver;
    double amount = 0;
    void Update() override {
        if (amount == 0) return;
        if (SaveSystem* s = saver.get()) s->SaveData();
        Wallet::Deposit(amount);
        amount = 0;
    }
};

TEST_F(SavedValuesTest, TheSaveHearsTheWalletSoAPaymentAfterTheSaveCallIsSavedWithIt) {
    World world;
    Workshop w(world);
    w.wallet->Store(Value(1000.0));
    world.Step(1.0f / 30);
    w.saver->SaveData();
    EXPECT_FALSE(w.saver->due());
    // A deposit no one saves explicitly marks the save as due, and the next save moment has it.
    Wallet::Deposit(5);
    EXPECT_TRUE(w.saver->due());
    world.NotifyPause(true);
    EXPECT_FALSE(w.saver->due());
    EXPECT_EQ(PlayerPrefs::GetFloat("Wallet.money"), 1005.0f);
    // The race reward's old order: the save asked first, the reward paid after, in one frame.
    auto* site = world.CreateObject("Site")->AddComponent<PayAfterSaving>();
    site->saver = w.saver;
    site->amount = 500;
    const int before = w.saver->saves;
    world.Step(1.0f / 30);
    EXPECT_EQ(w.saver->saves, before + 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Wallet.money"), 1505.0f);
    EXPECT_EQ(PlayerPrefs::GetString(SavedValues::exactMoneyKey), "1505");
    // Outside a save moment a change waits for the next one (the design's moments stay).
    Wallet::Deposit(1);
    world.Step(1.0f / 30);
    EXPECT_EQ(PlayerPrefs::GetFloat("Wallet.money"), 1505.0f);
    EXPECT_TRUE(w.saver->due());
}

TEST(WalletWiringTest, AMissingWalletIsAWiringErrorNotAMadeUpOne) {
    Log::SetConsole(false);
    World world;
    LogCapture log;
    EXPECT_THROW(Wallet::Deposit(5), std::logic_error);
    EXPECT_THROW(Wallet::money(), std::logic_error);
    EXPECT_FALSE(Wallet::exists());
    EXPECT_EQ(world.FindObjectOfType<Wallet>(), nullptr);
    EXPECT_TRUE(log.Contains("the scene has no Wallet"));
    // The scene check names the component that needs it.
    world.CreateObject("Income")->AddComponent<Income>();
    const auto missing = FindMissingReferences(world);
    EXPECT_NE(std::find(missing.begin(), missing.end(), "Income: Income.the scene's Wallet"), missing.end());
    world.CreateObject("Wallet")->AddComponent<Wallet>();
    EXPECT_TRUE(FindMissingReferences(world).empty());
    EXPECT_EQ(Wallet::money(), 0);
}

TEST(WalletRuleTest, DepositWithdrawAndCanAffordArePlain) {
    Log::SetConsole(false);
    World world;
    Wallet* w = world.CreateObject("Wallet")->AddComponent<Wallet>();
    w->Store(Value(100.0));
    std::vector<std::pair<double, double>> amounts;
    w->OnAmount.AddListener([&](double delta, double balance) { amounts.emplace_back(delta, balance); });
    struct Case {
        const char* what;
        bool deposit;
        double amount;
        bool ok;
        double balance;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"deposit", true, 50, true, 150},
        {"withdraw", false, 30, true, 120},
        {"overdraft", false, 121, false, 120},
        {"negative deposit", true, -20, false, 120},
        {"negative withdrawal", false, -20, false, 120},
        {"infinite deposit", true, inf, false, 120},
        {"deposit past the range of numbers", true, std::numeric_limits<double>::max(), true, 0},
    };
    for (const Case& c : cases) {
        if (c.balance == 0) {  // the largest deposit, then one more
            ASSERT_TRUE(Wallet::Deposit(c.amount));
            EXPECT_FALSE(Wallet::Deposit(c.amount)) << c.what;
            EXPECT_TRUE(std::isfinite(Wallet::money())) << c.what;
            continue;
        }
        amounts.clear();
        EXPECT_EQ(c.deposit ? Wallet::Deposit(c.amount) : Wallet::Withdraw(c.amount), c.ok) << c.what;
        EXPECT_EQ(Wallet::money(), c.balance) << c.what;
        EXPECT_EQ(amounts.size(), c.ok ? 1u : 0u) << c.what;
    }
    w->Store(Value(40.0));
    EXPECT_TRUE(Wallet::CanAfford(40));
    EXPECT_FALSE(Wallet::CanAfford(40.01));
    EXPECT_FALSE(Wallet::CanAfford(-1));
}

}  // namespace
