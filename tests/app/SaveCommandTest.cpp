#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/Log.h"
#include "tests/platform/prefs/ChildProcess.h"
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
    // An export onto a link is refused; the link and what it points to stay as they were.
    std::ofstream(dir / "victim") << "keep";
    fs::create_symlink(dir / "victim", dir / "link.json");
    EXPECT_EQ(RunGame("--data-dir " + a.string() + " --export-save " + (dir / "link.json").string()), 2);
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
    std::ifstream victim(dir / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
}

TEST(SaveCommandTest, AnImportWithAValueTheGameCannotUseIsRefusedWithExitTwo) {
    // The checksum is no proof: a file the game wrote itself, of a store holding an infinite
    // income level, is refused by the value check and leaves the target as it was.
    const PrefsTesting::TempDir folder;
    const fs::path& dir = folder.path();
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
}

// An import into a saved game that can be read but not written (a read-only file in a folder
// that takes the backup) does not claim success: the imported game would live in memory only
// and be gone at exit. The game runs without root, for whom no file is read-only.
TEST(SaveCommandTest, AnImportThatCannotBeWrittenFails) {
    PrefsTesting::TempDir tmp;
    const std::string dir = tmp.path().string();
    {
        Platform::SqlitePrefsStore store(dir + "/prefs.db");
        store.SetString("Name", "old");
    }
    ASSERT_EQ(RunGame("--data-dir " + dir + " --export-save " + dir + "/save.json"), 0);
    {
        Platform::SqlitePrefsStore store(dir + "/prefs.db");
        store.SetString("Name", "newer");
    }
    fs::permissions(dir + "/prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir + "/save.json", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const PrefsTesting::ChildResult r = PrefsTesting::RunInChild([&]() -> std::string {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return "cannot give up root";
        const int code = RunGame("--data-dir " + dir + " --import-save " + dir + "/save.json");
        return code == 1 ? "" : "exit code " + std::to_string(code) + ", expected 1";
    });
    EXPECT_TRUE(r.finished) << r.said;
    EXPECT_EQ(r.code, 0) << r.said;
    fs::permissions(dir + "/prefs.db", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Platform::SqlitePrefsStore(dir + "/prefs.db").GetString("Name"), "newer");
}
