#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "save/SaveSystem.h"
#include "tests/integration/WorkshopSession.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/Child.h"
#include "tutorial/Tutorial.h"

using namespace Racer;
using namespace Racer::Testing;
using namespace Platform;

namespace {

// The seven workshop keys as stored, one text.
std::string StoredWorkshop() {
    std::string out;
    for (const char* key : SaveSystem::WorkshopKeys()) {
        out += key;
        out += "=";
        if (PlayerPrefs::HasKey(key))
            out += std::string(key).find('.') != std::string::npos &&
                           (std::string(key) == "Wallet.money" || std::string(key) == "Income.level")
                       ? std::to_string(PlayerPrefs::GetFloat(key))
                       : PlayerPrefs::GetString(key);
        out += ";";
    }
    return out;
}

// The child: plays on the database at `db` and, each time a save has reached the disk, reports
// the stored workshop on `out` and waits for a byte on `in` before playing on.
[[noreturn]] void PlayAndReport(const std::string& db, int out, int in) {
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(db));
    {
        WorkshopSession s(5);
        PlayerPrefs::Attach(s.world);
        int reported = 0;
        for (int f = 0; f < 20000; ++f) {
            s.Frames(1);
            const int saves = SaveSystem::exists() ? SaveSystem::instance()->saves : 0;
            if (saves == reported || PlayerPrefs::store().dirty()) {
                continue;
            }
            reported = saves;
            const std::string line = StoredWorkshop() + "\n";
            if (write(out, line.data(), line.size()) < 0) _exit(3);
            char ack = 0;
            if (read(in, &ack, 1) != 1) _exit(4);
        }
    }
    _exit(0);
}

TEST(KilledSessionTest, AKilledSessionComesBackAtItsLastSave) {
    const PrefsTesting::TempDir dir;
    const std::string db = dir.File("prefs.db");
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(toParent[0]);
        close(toChild[1]);
        PlayAndReport(db, toParent[1], toChild[0]);
    }
    TestSupport::ChildGuard child(pid);
    close(toParent[1]);
    close(toChild[0]);
    std::vector<std::string> reports;
    // Let it save a few times, then kill it in the middle of its session.
    const TestSupport::Deadline deadline(std::chrono::seconds(40));
    for (std::string line; reports.size() < 6 && TestSupport::ReadLineBefore(toParent[0], line, deadline);) {
        reports.push_back(line);
        if (reports.size() < 6) {
            ASSERT_EQ(write(toChild[1], "k", 1), 1);
        }
    }
    const int status = child.Kill();
    close(toParent[0]);
    close(toChild[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(reports.size(), 6u) << (deadline.passed() ? "the child was still playing at the deadline" : "");
    std::string last = reports.back();
    last.pop_back();

    // Back from the kill: the store holds the last save, and the workshop restores it.
    PlayerPrefs::Use(std::make_unique<SqlitePrefsStore>(db));
    EXPECT_EQ(StoredWorkshop(), last);
    {
        WorkshopSession s(9);
        s.Frames(1);
        SaveSystem::Save();  // what the rebuilt workshop would write is what it restored
        EXPECT_EQ(StoredWorkshop(), last);
    }
    PlayerPrefs::Use(nullptr);
}

}  // namespace
