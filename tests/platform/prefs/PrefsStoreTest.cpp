// Behaviour every preference store shares, run against each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/Log.h"
#include "tests/platform/prefs/TempDir.h"

using namespace Platform;

namespace {

// One kind of store to test: a name for the reports and a factory. The factory receives the test's
// folder so that a store kept in a file has somewhere to put it.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const PrefsTesting::TempDir&)> make;
};

// Builds a new store of the given kind for each test, so no test sees another's keys.
class PrefsStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        store = GetParam().make(dir);
    }
    // Declared before the store and therefore destroyed after it: a file is closed before its
    // folder is removed.
    PrefsTesting::TempDir dir;
    std::unique_ptr<PrefsStore> store;
};

const StoreKind kKinds[] = {
    {"Memory", [](const PrefsTesting::TempDir&) { return std::make_unique<MemoryPrefsStore>(); }},
    {"Sqlite", [](const PrefsTesting::TempDir& d) { return std::make_unique<SqlitePrefsStore>(d.File("prefs.db")); }},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PrefsStoreTest, MissingKeysReadAsTheGivenDefault) {
    EXPECT_EQ(store->GetInt("Nitro.count"), 0);
    EXPECT_EQ(store->GetInt("Nitro.count", 1), 1);
    EXPECT_EQ(store->GetFloat("Income.level", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("Parts.cost"), "");
    EXPECT_EQ(store->GetString("Parts.cost", "none"), "none");
    EXPECT_FALSE(store->HasKey("Nitro.count"));
}

TEST_P(PrefsStoreTest, ValuesAreTypedAndTheWrongTypeReadsAsDefault) {
    store->SetInt("i", 7);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "text");
    EXPECT_EQ(store->GetInt("i", -1), 7);
    EXPECT_EQ(store->GetFloat("f", -1), 2.5f);
    EXPECT_EQ(store->GetString("s", "d"), "text");
    // No conversions between the types.
    EXPECT_EQ(store->GetFloat("i", -1), -1);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1), -1);
    // Setting another type replaces the value and its type.
    store->SetString("i", "now a string");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now a string");
}

TEST_P(PrefsStoreTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2);
    store->SetString("c", "3");
    store->DeleteKey("b");
    // Deleting a key that does not exist is allowed and has no effect.
    store->DeleteKey("never set");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetFloat("b", -1), -1);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    // The store must remain usable after being emptied, and take a key it held before.
    store->SetInt("a", 4);
    EXPECT_EQ(store->GetInt("a"), 4);
}

TEST_P(PrefsStoreTest, DirtyUntilFlushedAndNotForWritesThatChangeNothing) {
    EXPECT_FALSE(store->dirty());
    store->SetInt("a", 1);
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->dirty());

    store->SetInt("a", 1);  // the same value again: nothing to write
    store->DeleteKey("missing");
    EXPECT_FALSE(store->dirty());
    store->SetFloat("a", 1);  // same number, other type: a change
    EXPECT_TRUE(store->dirty());
    // Flushing 0.0 first leaves the sign as the only difference for the next write, so stores have
    // to compare the bits and not the values.
    store->SetFloat("a", 0.0f);
    store->Flush();
    store->SetFloat("a", -0.0f);  // a different float even though 0 == -0
    EXPECT_TRUE(store->dirty());
    store->Flush();
    // One key is still stored, so this deletion is a change, unlike the second one below.
    store->DeleteAll();
    EXPECT_TRUE(store->dirty());
    store->Flush();
    store->DeleteAll();  // already empty
    EXPECT_FALSE(store->dirty());
}
