#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/Child.h"

namespace fs = std::filesystem;

namespace {

int RunGame(const std::string& args) {
    const auto r = TestSupport::Run(std::string(BR_GAME_BINARY) + " " + args + " >/dev/null 2>&1");
    EXPECT_FALSE(r.timedOut) << "killed at its deadline: " << args;
    return r.code;
}

}  // namespace

TEST(SaveCommandTest, ExportAndImportWithoutAWindow) {
    const PrefsTesting::TempDir folder;
    const fs::path& dir = folder.path();
    const fs::path a = dir / "a", b = dir / "b";
    fs::create_directories(a);
    {
        Platform::SqlitePrefsStore store((a / "prefs.db").string());
        store.SetFloat("Wallet.money", 0.1f);
        store.SetString("Name", "x");
        store.Flush();
    }
    const std::string file = (dir / "save.json").string();
    EXPECT_EQ(RunGame("--data-dir " + a.string() + " --export-save " + file), 0);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(RunGame("--data-dir " + b.string() + " --import-save " + file), 0);
    {
        Platform::SqlitePrefsStore store((b / "prefs.db").string());
        EXPECT_EQ(store.GetFloat("Wallet.money"), 0.1f);
        EXPECT_EQ(store.GetString("Name"), "x");
    }
    std::ofstream(dir / "bad.json") << "{\"format\":\"blueprint-racer-save\"";
    EXPECT_EQ(RunGame("--data-dir " + b.string() + " --import-save " + (dir / "bad.json").string()), 2);
    EXPECT_EQ(RunGame("--data-dir " + b.string() + " --import-save " + (dir / "none.json").string()), 2);
    EXPECT_EQ(RunGame("--export-save x --import-save y"), 2);
}

TEST(SaveCommandTest, AnImportWithAValueTheGameCannotUseIsRefusedWithExitTwo) {
    // The checksum is no proof: a file the game wrote itself, of a store holding an infinite
    // income level, is refused by the value check and leaves the target as it was.
    const fs::path dir = fs::temp_directory_path() /
                         ("br_save_cli_bad_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    const fs::path a = dir / "a", b = dir / "b";
    fs::create_directories(a);
    {
        Platform::SqlitePrefsStore store((a / "prefs.db").string());
        store.SetFloat("Income.level", std::numeric_limits<float>::infinity());
        store.Flush();
    }
    const std::string file = (dir / "save.json").string();
    EXPECT_EQ(RunGame("--data-dir " + a.string() + " --export-save " + file), 0);
    EXPECT_EQ(RunGame("--data-dir " + b.string() + " --import-save " + file), 2);
    {
        Platform::SqlitePrefsStore store((b / "prefs.db").string());
        EXPECT_FALSE(store.HasKey("Income.level"));
    }
    fs::remove_all(dir);
}
