// Where the saved game is written: an export never replaces or writes through anything but a
// regular file, and every file holding the player's data is the player's alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/analytics/EventStore.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "settings/SaveTransfer.h"
#include "tests/platform/prefs/TempDir.h"

using namespace Racer;
using Platform::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

unsigned Mode(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xffff;
}

class SaveTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        previousData = Platform::Application::persistentDataPath();
        Platform::Application::SetPersistentDataPath((tmp.path() / "data").string());
        PlayerPrefs::Use(std::make_unique<Platform::MemoryPrefsStore>());
        PlayerPrefs::SetInt("Tutorial.step", 4);
        previousMask = ::umask(022);  // the usual one: files 0644, folders 0755 unless made private
    }
    void TearDown() override {
        ::umask(previousMask);
        PlayerPrefs::Use(nullptr);
        Platform::Application::SetPersistentDataPath(previousData);
    }
    PrefsTesting::TempDir tmp;
    std::string previousData;
    mode_t previousMask = 022;
};

}  // namespace

// Each target is refused, left as it was, and named in the message.
TEST_F(SaveTargetTest, AnExportRefusesATargetThatIsNotARegularFile) {
    const fs::path victim = tmp.path() / "victim.txt";
    const struct {
        const char* what;
        std::function<bool(const fs::path&)> make;  // false: cannot be made here
        std::function<bool(const fs::path&)> unchanged;
    } cases[] = {
        {"link to a file",
         [&](const fs::path& p) {
             std::ofstream(victim) << "keep me";
             fs::create_symlink(victim, p);
             return true;
         },
         [&](const fs::path& p) { return fs::is_symlink(p) && Slurp(victim) == "keep me"; }},
        {"link to nothing",
         [](const fs::path& p) {
             fs::create_symlink("nowhere/at/all", p);
             return true;
         },
         [&](const fs::path& p) { return fs::is_symlink(p) && !fs::exists(tmp.path() / "nowhere"); }},
        {"folder", [](const fs::path& p) { return fs::create_directory(p); },
         [](const fs::path& p) { return fs::is_directory(p) && fs::is_empty(p); }},
        {"pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        // A device node of our own (as /dev/null), made only where that is allowed (root).
        {"device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
         [](const fs::path& p) { return fs::is_character_file(p); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = tmp.path() / ("target" + std::to_string(++n) + ".json");
        if (!c.make(target)) {
            ASSERT_STREQ(c.what, "device") << "could not make the target";
            continue;  // not root: no device node to try
        }
        const SaveTransfer::Result r = SaveTransfer::ExportTo(target.string());
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("not a regular file"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(target.string()), std::string::npos) << r.message;
        EXPECT_TRUE(c.unchanged(target));
        // Nothing is left behind beside it either.
        for (const auto& e : fs::directory_iterator(tmp.path())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name[0] != '.' && name.find(".tmp") == std::string::npos) << "left behind: " << name;
        }
    }
    // A regular file and a new name are written.
    std::ofstream(tmp.path() / "old.json") << "old";
    EXPECT_TRUE(SaveTransfer::ExportTo((tmp.path() / "old.json").string()).ok);
    EXPECT_NE(Slurp(tmp.path() / "old.json").find("Tutorial.step"), std::string::npos);
    EXPECT_TRUE(SaveTransfer::ExportTo((tmp.path() / "new.json").string()).ok);
}

// With the usual umask, the saved game and everything made from it is the player's alone.
TEST_F(SaveTargetTest, ThePlayersFilesAreMadePrivate) {
    const fs::path data = tmp.path() / "data";
    ASSERT_TRUE(PlayerPrefs::OpenDefault(data.string()));
    PlayerPrefs::SetInt("Tutorial.step", 5);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("Tutorial.step", 6);
    PlayerPrefs::Save();  // the second flush stays in the log
    auto events = std::make_unique<Platform::Analytics::EventStore>((data / "analytics.db").string());
    events->Record("app", "start", {});
    events->FlushAndWait();
    const SaveTransfer::Result exported = SaveTransfer::ExportTo((tmp.path() / "out" / "save.json").string());
    ASSERT_TRUE(exported.ok) << exported.message;
    const SaveTransfer::Result reset = SaveTransfer::ResetProgress();
    ASSERT_TRUE(reset.ok) << reset.message;
    const SaveTransfer::Result listed = SaveTransfer::Export();
    ASSERT_TRUE(listed.ok) << listed.message;

    const struct {
        fs::path path;
        unsigned mode;
    } cases[] = {
        {data, 0700},
        {data / "prefs.db", 0600},
        {data / "prefs.db-wal", 0600},
        {data / "prefs.db-shm", 0600},
        {data / "analytics.db", 0600},
        {data / "analytics.db-wal", 0600},
        {data / "backups", 0700},
        {reset.path, 0600},
        {data / "exports", 0700},
        {listed.path, 0600},
        {tmp.path() / "out", 0700},
        {exported.path, 0600},
    };
    for (const auto& c : cases) EXPECT_EQ(Mode(c.path), c.mode) << c.path << std::oct << " mode " << Mode(c.path);
    events.reset();
    PlayerPrefs::Close();
}
