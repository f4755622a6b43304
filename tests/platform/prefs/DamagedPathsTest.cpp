// The preference store opened over paths that are not what they should be: something other
// than a regular file where SQLite opens one, a folder it may not write, a full disk. Each case
// runs in a child process of its own (a tmpfs of its own where it needs one), with a deadline,
// since before these were handled some of them hung or crashed the store.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "tests/platform/prefs/ChildProcess.h"
#include "tests/platform/prefs/TempDir.h"

using namespace Platform;
using namespace PrefsTesting;
namespace fs = std::filesystem;

namespace {

constexpr int kTmpfsKiB = 256;
constexpr int kMoney = 309116;

// Fills the file system holding `dir` until a write fails for want of space.
std::string FillDisk(const std::string& dir) {
    std::ofstream out(dir + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1 << 16 && out; ++i) {
        out.write(block.data(), block.size());
        out.flush();
    }
    return out ? "the disk never filled up" : "";
}

std::string Errors(const LogCapture& log) {
    std::string s;
    for (const auto& l : log.lines()) s += "\n  [" + std::to_string(static_cast<int>(l.level)) + "] " + l.text;
    return s;
}

bool AnyNameContains(const std::string& dir, const std::string& text) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(text) != std::string::npos) return true;
    return false;
}

struct DamagedPath {
    const char* name;
    bool tmpfs;   // needs a file system of its own (read-only or full for root too)
    bool killed;  // the saved game was left with its last flush in the log, as a kill leaves it
    std::function<std::string(const std::string& dir, const std::string& path)> damage;
    // Puts things right after opening; none: the store can write at once.
    std::function<std::string(const std::string& dir)> repair;
    const char* said;   // in the one error of the opening
    bool keepsSave;     // the saved values are loaded
    const char* aside;  // part of the name something was moved aside to; empty: nothing
    friend void PrintTo(const DamagedPath& d, std::ostream* os) { *os << d.name; }
};

std::string Remount(const std::string& dir, bool readOnly) {
    return RemountTmpfs(dir, kTmpfsKiB, readOnly) ? "" : "remounting failed: " + std::string(strerror(errno));
}

const DamagedPath kCases[] = {
    {"LogIsAFolder", false, false,
     [](const std::string&, const std::string& p) {
         fs::create_directory(p + "-wal");
         std::ofstream(p + "-wal/inside") << "x";
         return std::string();
     },
     nullptr, "is a folder", true, "prefs.db-wal.corrupt-"},
    {"IndexIsAPipe", false, false,
     [](const std::string&, const std::string& p) {
         return mkfifo((p + "-shm").c_str(), 0600) == 0 ? "" : std::string("mkfifo failed");
     },
     nullptr, "is a pipe", true, "prefs.db-shm.corrupt-"},
    {"LogIsAPipe", false, false,
     [](const std::string&, const std::string& p) {
         fs::remove(p + "-wal");
         return mkfifo((p + "-wal").c_str(), 0600) == 0 ? "" : std::string("mkfifo failed");
     },
     nullptr, "is a pipe", true, "prefs.db-wal.corrupt-"},
    {"FileIsAFolder", false, false,
     [](const std::string&, const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
         return std::string();
     },
     nullptr, "is a folder", false, "prefs.db.corrupt-"},
    {"FileIsALinkToADevice", false, false,
     [](const std::string&, const std::string& p) {
         fs::remove(p);
         fs::create_symlink("/dev/null", p);
         return std::string();
     },
     nullptr, "is a device", false, "prefs.db.corrupt-"},
    {"FileIsAPipe", false, false,
     [](const std::string&, const std::string& p) {
         fs::remove(p);
         return mkfifo(p.c_str(), 0600) == 0 ? "" : std::string("mkfifo failed");
     },
     nullptr, "is a pipe", false, "prefs.db.corrupt-"},
    {"ReadOnlyFolder", true, false, [](const std::string& d, const std::string&) { return Remount(d, true); },
     [](const std::string& d) { return Remount(d, false); }, "cannot be written (the file system is read-only", true,
     ""},
    {"ReadOnlyFolderAfterAKill", true, true, [](const std::string& d, const std::string&) { return Remount(d, true); },
     [](const std::string& d) { return Remount(d, false); }, "cannot be written", true, ""},
    {"FullDisk", true, false, [](const std::string& d, const std::string&) { return FillDisk(d); },
     [](const std::string& d) {
         fs::remove(d + "/filler");
         return std::string();
     },
     "cannot be written (the disk is full", true, ""},
};

// The saved game: money, and with `killed` a later flush still in the log (files frozen while
// the store was open, as a kill leaves them).
std::string MakeSave(const std::string& dir, const std::string& path, bool killed) {
    SqlitePrefsStore s(path);
    if (!s.persistent()) return "the save could not be made";
    s.SetInt("Wallet.money", kMoney);
    if (!s.Flush()) return "the save could not be written";
    if (!killed) return "";
    s.SetInt("late", 5);
    if (!s.Flush()) return "the late flush could not be written";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::copy_file(path + suffix, dir + "/frozen" + suffix);
    return "";
}
void Unfreeze(const std::string& dir, const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(path + suffix);
        fs::rename(dir + "/frozen" + suffix, path + suffix);
    }
}

class DamagedPathTest : public ::testing::TestWithParam<DamagedPath> {
protected:
    void SetUp() override { Log::SetConsole(false); }
    TempDir tmp;
};

INSTANTIATE_TEST_SUITE_P(Paths, DamagedPathTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedPathTest, TheSaveIsKeptTheOddPathGoesAsideAndTheGameSavesAgain) {
    const DamagedPath& c = GetParam();
    const std::string dir = tmp.path().string();
    const std::string path = dir + "/prefs.db";
    const ChildResult r = RunInChild([&]() -> std::string {
        if (c.tmpfs && !MountTmpfs(dir, kTmpfsKiB)) _exit(kSkipped);
        std::int64_t now = 1700000000;
        Time::SetUtcClock([&] { return now; });
        if (std::string e = MakeSave(dir, path, c.killed); !e.empty()) return e;
        if (c.killed) Unfreeze(dir, path);
        if (std::string e = c.damage(dir, path); !e.empty()) return "damage: " + e;

        std::string out;
        auto check = [&](bool ok, const std::string& what) {
            if (!ok) out += what + "\n";
        };
        {
            LogCapture log;
            SqlitePrefsStore s(path);
            check(log.lines().size() == 1 && log.lines()[0].level == Log::Level::Error &&
                      log.lines()[0].text.find(c.said) != std::string::npos,
                  std::string("one error saying \"") + c.said + "\" at opening, got:" + Errors(log));
            check(s.HasKey("Wallet.money") == c.keepsSave && (!c.keepsSave || s.GetInt("Wallet.money") == kMoney),
                  c.keepsSave ? "the saved money was not loaded" : "a fresh store holds old values");
            if (c.killed && c.keepsSave) check(s.GetInt("late") == 5, "the flush in the log was not loaded");
            log.Clear();
            s.SetInt("after", 1);
            if (c.repair) {
                check(!s.persistent() && s.retrying(), "the store should wait to write");
                check(!s.Flush() && s.dirty(), "a flush that cannot write must keep the change");
                if (std::string e = c.repair(dir); !e.empty()) return out + "repair: " + e;
                check(!s.Flush(), "a retry came before its time");
                now += SqlitePrefsStore::retrySeconds;
                check(s.Flush() && !s.dirty() && s.persistent(), "the retry did not write");
                check(log.lines().size() == 1 && log.lines()[0].level == Log::Level::Info &&
                          log.lines()[0].text.find("again") != std::string::npos,
                      "one line when writing works again, got:" + Errors(log));
            } else {
                check(s.persistent() && s.Flush(), "the store does not write");
                check(log.lines().empty(), "a flush logged:" + Errors(log));
            }
        }
        LogCapture log;
        SqlitePrefsStore again(path);
        check(again.persistent() && log.lines().empty(), "reopening is not clean:" + Errors(log));
        check(again.GetInt("after") == 1, "the change made after opening was not saved");
        check(!c.keepsSave || again.GetInt("Wallet.money") == kMoney, "the saved money was lost");
        check(c.aside[0] == '\0' ? !AnyNameContains(dir, "corrupt") : AnyNameContains(dir, c.aside),
              std::string("aside: expected a name with \"") + c.aside + "\"");
        return out;
    });
    if (r.finished && r.code == kSkipped) GTEST_SKIP() << "a tmpfs cannot be mounted here";
    EXPECT_TRUE(r.finished) << r.said;
    EXPECT_EQ(r.code, 0) << r.said;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists("/dev/null-wal"));
}

// A disk that fills up while the game runs: one error when writing starts to fail, one line
// when it works again with the count of failed attempts, and attempts at the retry pace only,
// however often the game asks (every two seconds while anything is unwritten).
TEST(PrefsWriteFailureTest, AFullDiskIsLoggedOnceWhenItStartsAndOnceWhenItEnds) {
    Log::SetConsole(false);
    TempDir tmp;
    const std::string dir = tmp.path().string();
    const ChildResult r = RunInChild([&]() -> std::string {
        if (!MountTmpfs(dir, kTmpfsKiB)) _exit(kSkipped);
        std::int64_t now = 1700000000;
        Time::SetUtcClock([&] { return now; });
        std::string out;
        auto check = [&](bool ok, const std::string& what) {
            if (!ok) out += what + "\n";
        };
        SqlitePrefsStore s(dir + "/prefs.db");
        s.SetInt("Wallet.money", 1);
        if (!s.Flush()) return "the first flush failed";
        if (std::string e = FillDisk(dir); !e.empty()) return e;
        LogCapture log;
        for (int i = 0; i < 60; ++i, now += 2) {  // two minutes
            s.SetInt("Wallet.money", 100 + i);
            check(!s.Flush(), "a write on a full disk reported success");
        }
        check(log.lines().size() == 1 && log.lines()[0].level == Log::Level::Error &&
                  log.lines()[0].text.find("could not be written") != std::string::npos,
              "one error while the disk is full, got:" + Errors(log));
        const int expected = 120 / SqlitePrefsStore::retrySeconds;
        check(s.failedAttempts() == expected,
              "attempts: " + std::to_string(s.failedAttempts()) + ", expected " + std::to_string(expected));
        fs::remove(dir + "/filler");
        log.Clear();
        now += SqlitePrefsStore::retrySeconds;
        check(s.Flush(), "the write after the disk was freed failed");
        check(log.lines().size() == 1 && log.lines()[0].level == Log::Level::Info &&
                  log.lines()[0].text.find("again (after " + std::to_string(expected) + " failed attempts)") !=
                      std::string::npos,
              "one line with the count when writing works again, got:" + Errors(log));
        check(SqlitePrefsStore(dir + "/prefs.db").GetInt("Wallet.money") == 159, "the last value was not saved");
        return out;
    });
    if (r.finished && r.code == kSkipped) GTEST_SKIP() << "a tmpfs cannot be mounted here";
    EXPECT_TRUE(r.finished) << r.said;
    EXPECT_EQ(r.code, 0) << r.said;
}

}  // namespace
