/*
 * Runs the SQLite-backed preference store against real files in a temporary folder and checks
 * which values survive flushing, closing, damage and a sudden kill. The fixture pins the clock and
 * reopens the store at one path; destroying a store writes its pending changes and merges its log,
 * so a test that needs the state a kill leaves must copy the database and its "-wal" file while
 * the store is still open, or kill a forked writer. Damage is done behind the store's back, on raw
 * bytes or through a separate SQLite connection. The reopened store is then judged by its values,
 * its logged lines and the file names left in the folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/Child.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, not as an error, so a test relying on
    // the contents has to check that they are not empty.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller's next step opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from the function it stands in, which is why this helper returns void. The
    // caller goes on after such a return, with the failure recorded.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store holding enough to span many pages.
void MakeRealStore(const std::string& path) {
    SqlitePrefsStore s(path);
    // 400 values of 200 bytes come to 80,000 bytes of text before keys and page overhead, so half
    // the file is still far larger than one page and damage in the middle hits pages in use.
    for (int i = 0; i < 400; ++i)
        s.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    s.Flush();
}
class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        // The time ends up in the names of files moved aside, so a fixed clock makes them
        // predictable: 1700000000 gives the suffix ".corrupt-20231114T221320Z".
        Time::SetUtcClock([] { return std::int64_t{1700000000}; });  // 2023-11-14 22:13:20 UTC
    }
    // The clock is shared by the whole process, so the pinned one must not outlive the test.
    void TearDown() override { Time::ResetUtcClock(); }
    std::unique_ptr<SqlitePrefsStore> Open() { return std::make_unique<SqlitePrefsStore>(path); }

    // Must stay declared before the path, whose initializer calls it. Members are destroyed in
    // reverse order, so the folder also outlives the path string.
    PrefsTesting::TempDir dir;
    std::string path = dir.File("prefs.db");
};

}  // namespace

TEST_F(SqlitePrefsStoreTest, FlushedValuesSurviveReopening) {
    {
        auto s = Open();
        ASSERT_TRUE(s->persistent());
        s->SetInt("Tutorial.step", 7);
        s->SetFloat("Wallet.money", 1234.5f);
        s->SetString("Income.cost", "{\"level\":3,\"adsActive\":false}");
        s->SetString("", "empty key");
        // The explicit length of 3 keeps the zero byte and the "b" after it; built from the
        // literal alone, the string would end at "a".
        s->SetString("nul", std::string("a\0b", 3));
        s->SetInt("gone", 1);
        s->Flush();
        // These two changes touch keys that the first flush already wrote, so the second flush has
        // to remove one stored entry and replace another, not just add new ones.
        s->DeleteKey("gone");
        s->SetInt("Tutorial.step", 8);
        s->Flush();
    }
    auto s = Open();
    EXPECT_EQ(s->GetInt("Tutorial.step"), 8);
    EXPECT_EQ(s->GetFloat("Wallet.money"), 1234.5f);
    EXPECT_EQ(s->GetString("Income.cost"), "{\"level\":3,\"adsActive\":false}");
    EXPECT_EQ(s->GetString(""), "empty key");
    EXPECT_EQ(s->GetString("nul"), std::string("a\0b", 3));
    EXPECT_FALSE(s->HasKey("gone"));
    EXPECT_FALSE(s->dirty());
    EXPECT_EQ(dir.CountContaining("corrupt"), 0);
}

TEST_F(SqlitePrefsStoreTest, ChangesReachTheFileOnlyWhenFlushed) {
    auto writer = Open();
    writer->SetInt("a", 1);
    writer->Flush();
    writer->SetInt("a", 2);
    writer->SetInt("b", 3);
    // This second store lives only until the end of the statement and has no changes of its own,
    // so it shows what is in the file while the writer still holds a=2 and b=3 in memory.
    EXPECT_EQ(Open()->GetInt("a"), 1);
    EXPECT_FALSE(Open()->HasKey("b"));
    writer->Flush();
    EXPECT_EQ(Open()->GetInt("a"), 2);
    EXPECT_EQ(Open()->GetInt("b"), 3);
}

TEST_F(SqlitePrefsStoreTest, DeleteAllThenSetWritesOnlyTheNewKeys) {
    {
        auto s = Open();
        for (int i = 0; i < 10; ++i) s->SetInt("k" + std::to_string(i), i);
        s->Flush();
        s->DeleteAll();
        s->SetInt("k3", 30);
        s->SetInt("k4", 40);
        // k4 is written by the first flush, wiped, set again and deleted again, all before the
        // second flush. Only k3 may remain, which is what the i == 3 below expects.
        s->DeleteKey("k4");
        s->Flush();
    }
    auto s = Open();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s->HasKey("k" + std::to_string(i)), i == 3) << i;
    EXPECT_EQ(s->GetInt("k3"), 30);
}

TEST_F(SqlitePrefsStoreTest, FloatsAndIntsComeBackBitForBit) {
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -1234.567f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    {
        auto s = Open();
        for (size_t i = 0; i < std::size(floats); ++i) s->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) s->SetInt("i" + std::to_string(i), ints[i]);
        s->Flush();
    }
    auto s = Open();
    for (size_t i = 0; i < std::size(floats); ++i) {
        const std::string key = "f" + std::to_string(i);
        ASSERT_TRUE(s->HasKey(key)) << key;
        // Compared as bits because == would accept 0.0 for -0.0 and would reject NaN even when it
        // came back intact. The default of 99 makes a lost entry fail instead of passing as zero.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s->GetFloat(key, 99)), std::bit_cast<std::uint32_t>(floats[i])) << key;
    }
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s->GetInt("i" + std::to_string(i), 99), ints[i]);
}

TEST_F(SqlitePrefsStoreTest, DestroyingTheStoreWritesWhatIsPending) {
    // No Flush here: the temporary store is destroyed at the semicolon, and its destructor has to
    // write the value before the next line opens the file again.
    Open()->SetInt("a", 5);
    EXPECT_EQ(Open()->GetInt("a"), 5);
}

// Broken files, each: moved aside untouched, an error logged, a fresh store that works.
struct BrokenFile {
    // Also becomes part of the generated test name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    // Leaves the broken file at the given path with no "-wal" file beside it; the test asserts
    // this before it opens the store.
    std::function<void(const std::string& path)> make;
    friend void PrintTo(const BrokenFile& b, std::ostream* os) { *os << b.name; }
};

// Takes the folder, pinned clock and Open from the plain fixture and adds the parameter, so the
// broken-file cases run under the same conditions as the other tests.
class BrokenPrefsFileTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<BrokenFile> {};

namespace {
const BrokenFile kBroken[] = {
    {"RandomBytes",
     [](const std::string& p) {
         std::string bytes(8192, '\0');
         std::uint32_t x = 12345;
         // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on every run.
         // Starting from 12345, the first x is 87628868, whose top byte is 5.
         for (auto& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         WriteBytes(p, bytes);
     }},
    {"TextFile", [](const std::string& p) { WriteBytes(p, "Wallet.money=12\n"); }},
    {"TruncatedDatabase",
     [](const std::string& p) {
         MakeRealStore(p);
         const std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 40000u);
         // The start of the file, with SQLite's header, stays intact, so the damage shows only
         // when the missing second half is taken into account.
         WriteBytes(p, bytes.substr(0, bytes.size() / 2));
     }},
    {"DamagedPages",
     [](const std::string& p) {
         MakeRealStore(p);
         std::string bytes = ReadBytes(p);
         // Overwrites bytes 8192 to 16383 and keeps the file's length and its first 8192 bytes, so
         // neither the size nor the header gives the damage away.
         for (size_t i = 4096 * 2; i < 4096 * 4; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(p, bytes);
     }},
    {"ForeignDatabase", [](const std::string& p) { Exec(p, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"NewerFormat",
     [](const std::string& p) {
         MakeRealStore(p);
         // The data itself stays sound; only the version number stored in the database differs
         // from what the store wrote.
         Exec(p, "PRAGMA user_version=7");
     }},
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Files, BrokenPrefsFileTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BrokenPrefsFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(path);
    // A leftover log would mean that the main file might not hold the whole content, and comparing
    // only that file's bytes below would prove too little.
    ASSERT_EQ(dir.CountContaining("-wal"), 0);
    const std::string original = ReadBytes(path);

    // Has to exist before the store is opened, since the error it should catch is logged during
    // opening.
    LogCapture log;
    auto s = Open();
    const std::string aside = path + ".corrupt-20231114T221320Z";
    EXPECT_EQ(s->movedAsidePath(), aside);
    EXPECT_TRUE(ReadBytes(aside) == original) << "the broken file must be kept as it was";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Error);
    EXPECT_NE(log.lines()[0].text.find("is unreadable"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("moved it aside to \"" + aside + "\""), std::string::npos);

    ASSERT_TRUE(s->persistent());
    EXPECT_FALSE(s->HasKey("key1"));
    s->SetInt("Tutorial.step", 3);
    EXPECT_TRUE(s->Flush());
    // Closes the store first, so that the next one gets the value from the file.
    s.reset();
    LogCapture again;
    EXPECT_EQ(Open()->GetInt("Tutorial.step"), 3);
    EXPECT_TRUE(again.lines().empty());
    // Every name containing "corrupt" must also carry the expected time stamp. A second move in
    // the same second would pass this count, as its name contains the stamp too, so the next line
    // rules out the "-2" name.
    EXPECT_EQ(dir.CountContaining("corrupt"), dir.CountContaining(".corrupt-20231114T221320Z"));
    EXPECT_FALSE(fs::exists(aside + "-2"));
}

TEST_F(SqlitePrefsStoreTest, ABrokenFileNeverReplacesOneMovedAsideBefore) {
    WriteBytes(path, "garbage one");
    // The store is destroyed at once, leaving its fresh file at the path for the second garbage to
    // overwrite.
    Open();
    WriteBytes(path, "garbage two");
    auto s = Open();
    // With the clock standing still, both files would get the same name, so the second can only be
    // kept by adding "-2".
    EXPECT_EQ(s->movedAsidePath(), path + ".corrupt-20231114T221320Z-2");
    EXPECT_EQ(ReadBytes(path + ".corrupt-20231114T221320Z"), "garbage one");
    EXPECT_EQ(ReadBytes(path + ".corrupt-20231114T221320Z-2"), "garbage two");
}

TEST_F(SqlitePrefsStoreTest, TheLogOfABrokenFileGoesAsideWithIt) {
    // A store killed with commits still in its log, whose main file then lost its second half:
    // the log must go aside with it, not be replayed into the fresh file.
    MakeRealStore(path);
    {
        SqlitePrefsStore s(path);
        s.SetInt("early", 1);
        s.Flush();  // the first flush merges the log; the next one stays in it
        s.SetInt("late", 1);
        s.Flush();
        // Freeze the files as a kill would leave them (closing would merge the log).
        fs::copy_file(path, dir.File("snap.db"));
        // Must be copied while the store is open: its destructor merges the log into the main
        // file, after which there would be no unmerged commit to test with.
        fs::copy_file(path + "-wal", dir.File("snap.db-wal"));
    }
    fs::remove(path);
    // Puts the saved log beside the path where the halved main file is about to be written, so
    // that the store finds the two as a pair.
    fs::rename(dir.File("snap.db-wal"), path + "-wal");
    const std::string db = ReadBytes(dir.File("snap.db"));
    WriteBytes(path, db.substr(0, db.size() / 2));
    fs::remove(dir.File("snap.db"));
    const std::string wal = ReadBytes(path + "-wal");
    ASSERT_FALSE(wal.empty());

    auto s = Open();
    const std::string aside = path + ".corrupt-20231114T221320Z";
    EXPECT_EQ(s->movedAsidePath(), aside);
    EXPECT_TRUE(ReadBytes(aside + "-wal") == wal) << "the log was not kept with its file";
    // "late" was committed only to the log, so finding it here would mean the old log had been
    // replayed into the fresh file.
    EXPECT_FALSE(s->HasKey("late"));
    EXPECT_FALSE(s->HasKey("key1"));
    s->SetInt("b", 1);
    EXPECT_TRUE(s->Flush());
    s.reset();
    // Checked again after a flush and a close, because a log left behind could also be picked up
    // at the next opening.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("b"), 1);
    EXPECT_FALSE(reopened->HasKey("late"));
}

TEST_F(SqlitePrefsStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndTheStoreRunsInMemory) {
    const std::string missingFolder = dir.File("no/such/folder/prefs.db");
    LogCapture log;
    SqlitePrefsStore s(missingFolder);
    EXPECT_FALSE(s.persistent());
    EXPECT_TRUE(s.movedAsidePath().empty());
    EXPECT_TRUE(log.Contains("cannot be opened"));
    EXPECT_TRUE(log.Contains("in memory only"));
    s.SetInt("a", 1);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(s.Flush());
    // Nothing is kept for a later attempt here, unlike with a read-only file, where a failed flush
    // leaves the store dirty and retrying.
    EXPECT_FALSE(s.dirty());
    EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

TEST_F(SqlitePrefsStoreTest, EntriesOfAnUnknownTypeAreSkippedWithAWarning) {
    {
        SqlitePrefsStore s(path);
        s.SetInt("good", 1);
        s.SetInt("bad", 2);
        s.Flush();
    }
    Exec(path, "UPDATE prefs SET value = 'text' WHERE key = 'bad'");  // an int entry holding text
    LogCapture log;
    auto s = Open();
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(s->GetInt("good"), 1);
    // Only the mismatched entry is lost: its neighbour still loads, the store still writes, and
    // the file is not moved aside.
    EXPECT_FALSE(s->HasKey("bad"));
    EXPECT_TRUE(log.Contains("ignored 1 entries"));
    EXPECT_EQ(dir.CountContaining("corrupt"), 0);
}

// A writer killed at an arbitrary moment: every reopening sees one whole flush, never a mix,
// and never less than the last flush that had returned.
TEST_F(SqlitePrefsStoreTest, AKillAtAnyMomentLeavesTheLastCompleteFlush) {
    constexpr int kKeys = 40;
    constexpr int kFlushesPerRound = 25;
    int start = 0;
    for (int round = 0; round < 12; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child keeps only the writing end and the parent only the reading end. If the
            // parent kept its writing end open, it would not see the end of the pipe when the
            // child died.
            close(fds[0]);
            SqlitePrefsStore s(path);
            // The child leaves by _exit so that it runs neither the parent's test cleanup nor the
            // store's destructor. The codes 3, 4 and 5 show up in the status if it stops by
            // itself.
            if (!s.persistent()) _exit(3);
            for (int counter = start + 1;; ++counter) {
                // A flush gives all 40 keys, the float and the string the same counter, so two
                // different numbers after reopening would reveal a half-applied flush.
                for (int k = 0; k < kKeys; ++k) s.SetInt("k" + std::to_string(k), counter);
                s.SetFloat("f", static_cast<float>(counter));
                s.SetString("s", std::to_string(counter));
                if (!s.Flush()) _exit(4);
                // Sent only after Flush has returned, so a number the parent reads stands for a
                // flush that must survive the kill.
                if (write(fds[1], &counter, sizeof counter) != sizeof counter) _exit(5);
            }
        }
        TestSupport::ChildGuard child(pid);
        close(fds[1]);
        int reported = 0, counter = 0;
        const TestSupport::Deadline deadline(std::chrono::seconds(20));
        // In the first round this reads until 25 flushes are reported. If the child dies or 20
        // seconds pass, the loop ends early and the check on the reported count fails instead of
        // the test hanging.
        while (reported < start + kFlushesPerRound &&
               TestSupport::ReadBefore(fds[0], &counter, sizeof counter, deadline))
            reported = counter;
        const int status = child.Kill();
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        ASSERT_GE(reported, start + kFlushesPerRound);

        LogCapture log;
        SqlitePrefsStore s(path);
        ASSERT_TRUE(s.persistent());
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(dir.CountContaining("corrupt"), 0);
        const int seen = s.GetInt("k0", -1);
        // Not equality: the child goes on writing between the parent's last read and the kill, so
        // the file may be ahead of the reported number but not behind it.
        EXPECT_GE(seen, reported) << "a returned flush was lost";
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(s.GetInt("k" + std::to_string(k), -1), seen) << "key " << k;
        EXPECT_EQ(s.GetFloat("f"), static_cast<float>(seen));
        EXPECT_EQ(s.GetString("s"), std::to_string(seen));
        // The next child starts one above the value found, so its counters are higher than those
        // already in the file and an old value cannot pass for a new one.
        start = seen;
    }
}

namespace {
// The database file alone, as a copy of prefs.db without its log would see it.
std::vector<std::string> KeysInFileAlone(const std::string& path, const std::string& scratch) {
    fs::copy_file(path, scratch, fs::copy_options::overwrite_existing);
    // A log left beside the scratch name would be read together with the copy and would show keys
    // that the main file lacks. Removing one that does not exist is no error.
    fs::remove(scratch + "-wal");
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // If opening or preparing fails, the list stays empty, which no caller here expects, so
        // the failure shows up as a mismatch.
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
    }
    // Also reached when opening failed, since SQLite can hand out a handle even then and it has to
    // be closed.
    sqlite3_close(db);
    return keys;
}

// A store with a checkpointed first flush and a second and a third flush still in its log,
// frozen as a kill would leave it.
void MakeStoreWithLoggedFlush(const std::string& path, const std::string& frozen) {
    SqlitePrefsStore s(path);
    s.SetInt("first", 1);
    s.Flush();
    s.SetInt("second", 2);
    s.Flush();
    s.SetInt("third", 3);
    s.Flush();
    // Both copies are taken before the destructor runs, as closing would move the second and third
    // flush out of the log.
    fs::copy_file(path, frozen);
    fs::copy_file(path + "-wal", frozen + "-wal");
}

// Where frame `n` (from 0) of a log starts, and how many whole frames it holds.
size_t FrameOffset(const std::string& wal, size_t n) {
    // The page size is a big-endian number in bytes 8 to 11 of the log's header, so the log must
    // hold at least 12 bytes. The casts stop bytes above 127 from turning negative before the
    // shift.
    const size_t page = (size_t{static_cast<unsigned char>(wal[8])} << 24) |
                        (size_t{static_cast<unsigned char>(wal[9])} << 16) |
                        (size_t{static_cast<unsigned char>(wal[10])} << 8) | static_cast<unsigned char>(wal[11]);
    // The log has a 32-byte header, then frames of a 24-byte header and one page. With 4096-byte
    // pages, frame 0 starts at 32 and frame 1 at 4152.
    return 32 + n * (24 + page);
}
size_t FrameCount(const std::string& wal) {
    size_t n = 0;
    while (FrameOffset(wal, n + 1) <= wal.size()) ++n;
    // Counts a frame only if its end lies within the log: with 4096-byte pages, 8272 bytes hold
    // two frames and 8271 bytes only one.
    return n;
}
}  // namespace

TEST_F(SqlitePrefsStoreTest, TheFileAloneHoldsTheSaveAfterTheFirstFlushAndAfterClosing) {
    auto s = Open();
    s->SetInt("a", 1);
    s->Flush();
    EXPECT_EQ(KeysInFileAlone(path, dir.File("copy.db")), std::vector<std::string>{"a"});
    s->SetInt("b", 2);
    s->Flush();
    s->SetInt("c", 3);
    s->Checkpoint();  // unflushed values are not the checkpoint's business
    // "b" was flushed to the log and the checkpoint brings it into the main file. "c" is still
    // only in memory and appears once the store is destroyed.
    EXPECT_EQ(KeysInFileAlone(path, dir.File("copy.db")), (std::vector<std::string>{"a", "b"}));
    s.reset();
    EXPECT_EQ(KeysInFileAlone(path, dir.File("copy.db")), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SqlitePrefsStoreTest, ADamagedLogIsCopiedAsideReportedAndRecoveredUpToTheDamage) {
    const std::string frozen = dir.File("frozen.db");
    MakeStoreWithLoggedFlush(path, frozen);
    const struct {
        const char* what;
        // Both offsets lie at or before the first frame's page. The log's checksums build on one
        // another, so a fault there leaves no later frame to rely on, and both logged flushes are
        // lost while the merged one stays.
        size_t offset;  // into the log: 0 is its header, 32 + 24 the first frame's page
    } cases[] = {{"header", 3}, {"frame with a commit after it", 32 + 24 + 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case changed both files, so each case starts again from the frozen pair.
        for (const char* suffix : {"", "-wal"})
            fs::copy_file(frozen + suffix, path + suffix, fs::copy_options::overwrite_existing);
        std::string wal = ReadBytes(path + "-wal");
        ASSERT_GT(wal.size(), c.offset);
        // XOR with a non-zero value is certain to change the byte, whatever it held.
        wal[c.offset] = static_cast<char>(wal[c.offset] ^ 0x5a);
        WriteBytes(path + "-wal", wal);

        LogCapture log;
        auto s = Open();
        EXPECT_TRUE(s->persistent());
        EXPECT_TRUE(log.Contains("is damaged")) << "damage went unreported";
        ASSERT_FALSE(s->logCopyPath().empty());
        // Compared with the damaged bytes, not the frozen ones: the copy has to show the log as
        // the store found it.
        EXPECT_EQ(ReadBytes(s->logCopyPath() + "-wal"), wal) << "the damaged log was not kept";
        EXPECT_EQ(s->GetInt("first"), 1) << "the merged flush was lost";
        EXPECT_FALSE(s->HasKey("second"));
        EXPECT_FALSE(s->HasKey("third"));
        s.reset();
        // The clock does not move, so copies left from one case would occupy the names that the
        // next case's copies would get.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().string().find(".corrupt-") != std::string::npos) fs::remove(e.path());
    }
}

TEST_F(SqlitePrefsStoreTest, ASoundLogIsNeitherReportedNorCopied) {
    const std::string frozen = dir.File("frozen.db");
    MakeStoreWithLoggedFlush(path, frozen);
    fs::remove(path);
    fs::remove(path + "-wal");
    // The main file and its log move together, since a log only fits the database it was written
    // for.
    fs::rename(frozen, path);
    fs::rename(frozen + "-wal", path + "-wal");
    LogCapture log;
    auto s = Open();
    EXPECT_FALSE(log.Contains("damaged"));
    EXPECT_TRUE(s->logCopyPath().empty());
    EXPECT_EQ(s->GetInt("second"), 2);
    EXPECT_EQ(s->GetInt("third"), 3);
}

// A kill between writing a frame's header and its page leaves a last frame that fails its
// checksum after the last whole commit. SQLite ignores it, and so must the check: no damage
// reported, no copy kept, every commit before it recovered.
TEST_F(SqlitePrefsStoreTest, ATornFrameAfterTheLastCommitIsNoDamage) {
    const std::string frozen = dir.File("frozen.db");
    MakeStoreWithLoggedFlush(path, frozen);
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::rename(frozen, path);
    std::string wal = ReadBytes(frozen + "-wal");
    fs::remove(frozen + "-wal");
    const size_t frames = FrameCount(wal);
    // There must be a frame to tear and at least one before it, or nothing would be left to
    // recover from the log.
    ASSERT_GE(frames, 2u);
    // The last frame (the third flush's commit): its header whole, its page half old bytes.
    const size_t page = FrameOffset(wal, frames - 1) + 24;
    // The difference of the two offsets less 24 is the page size, so with 4096-byte pages the
    // change starts 2048 bytes into the last page and runs to the end of that frame.
    for (size_t i = page + (FrameOffset(wal, 1) - FrameOffset(wal, 0) - 24) / 2; i < FrameOffset(wal, frames); ++i)
        wal[i] = static_cast<char>(wal[i] ^ 0x33);
    WriteBytes(path + "-wal", wal);

    LogCapture log;
    auto s = Open();
    EXPECT_TRUE(s->persistent());
    // The message is evaluated only when the check fails, so lines()[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    EXPECT_TRUE(s->logCopyPath().empty());
    EXPECT_EQ(dir.CountContaining("corrupt"), 0) << "a copy was kept of a log that is sound";
    EXPECT_EQ(s->GetInt("first"), 1);
    EXPECT_EQ(s->GetInt("second"), 2);
    EXPECT_FALSE(s->HasKey("third")) << "the torn commit cannot count";
}

// The writer must lack write permission, which root never does: the check runs in a child
// that gives up root first.
TEST_F(SqlitePrefsStoreTest, AReadOnlyFileIsReadAndTheStoreRunsInMemoryWithOneError) {
    {
        SqlitePrefsStore s(path);
        s.SetInt("kept", 7);
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The child may run as another user and still has to reach the file. With the folder open to
    // everyone, the file's own mode is what stops the writing.
    fs::permissions(dir.path(), fs::perms::all);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group has to go first, because once the user is no longer root the process may not
        // change its group. Each check has its own exit code, so the parent can tell which one
        // failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        LogCapture log;
        SqlitePrefsStore s(path);
        if (s.persistent()) _exit(11);
        if (s.GetInt("kept") != 7) _exit(12);
        if (!log.Contains("read-only")) _exit(13);
        if (log.lines().size() != 1) _exit(16);
        s.SetInt("new", 1);
        if (s.Flush()) _exit(14);
        if (!s.dirty() || !s.retrying()) _exit(15);  // kept for a later attempt
        if (log.lines().size() != 1) _exit(17);      // one error, not one per flush
        _exit(0);
    }
    bool timedOut = false;
    // The deadline turns a store that hangs on the read-only file into a failed test instead of a
    // stuck run.
    const int status = TestSupport::ChildGuard(pid).Wait(TestSupport::Deadline(std::chrono::seconds(30)), &timedOut);
    ASSERT_FALSE(timedOut) << "the read-only check was still running at its deadline";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed check " << WEXITSTATUS(status);
    // Makes the file writable for its owner again, so the last opening meets an ordinary file and
    // shows that the child's unsaved "new" did not reach it.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("kept"), 7);
    EXPECT_FALSE(reopened->HasKey("new"));
}
