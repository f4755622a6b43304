/*
 * Checks the store that keeps analytics events in an SQLite file, and the JSON text in which their
 * parameters are saved. Recorded events wait in a buffer until a flush or the closing of the store
 * writes them, and a second store on the same path shows what really reached the disk. Other tests
 * damage, lock or replace the file, and expect the store either to move the obstacle aside or to
 * keep the rows in memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/analytics/EventStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "tests/platform/prefs/TempDir.h"

using namespace Platform;
using namespace Platform::Analytics;
namespace fs = std::filesystem;

namespace {

// Pins the clock so that stored times can be compared as text, and resets it afterwards because it
// is static. The stores are locals of the test bodies, so they are closed before `dir` is
// destroyed.
class EventStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Time::SetUtcClock([] { return std::int64_t{1798000000}; });  // 2026-12-23T04:26:40Z
    }
    void TearDown() override { Time::ResetUtcClock(); }
    std::string File() const { return dir.File("analytics.db"); }

    PrefsTesting::TempDir dir;
};

TEST(ParameterTest, JsonKeepsTheOrderAndTheKindsOfValues) {
    // "a" comes last here although it sorts first, so sorted output would fail. 1 << 40 is
    // 1099511627776, too big for 32 bits. Reading the text back must also restore the kinds, such
    // as 3 as a whole number.
    const Parameters p = {{"level_number", 3}, {"level_name", std::string("dusty_road_2")},
                          {"value", 0.002},    {"big", std::int64_t{1} << 40},
                          {"retry", false},    {"a", std::string("zz")}};
    const std::string json = ToJson(p);
    EXPECT_EQ(json, R"({"level_number":3,"level_name":"dusty_road_2","value":0.002,"big":1099511627776,)"
                    R"("retry":false,"a":"zz"})");
    EXPECT_EQ(FromJson(json), p);
    EXPECT_TRUE(FromJson("not json").empty());
    EXPECT_EQ(ToText(Value{0.1}), "0.1");
    // Plain text spells a boolean with a capital, unlike the lower-case `false` in the JSON above.
    EXPECT_EQ(ToText(Value{true}), "True");
}

TEST(ParameterTest, HostileStoredTextGivesNoPairsOrTheRightOnesWithoutCrashOrStall) {
    // The stored texts are read back from a file anyone can edit. Each case failed before the
    // parameters used the one hardened reader: the deep one overflowed the stack, the wide one took
    // minutes (a list searched on every member), the huge integer came back as -1.
    const auto deep = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // deepObject(2) gives {"a":{"a":1}}: one opening per level, a single value, then as many
    // closing braces.
    const auto deepObject = [](int depth) {
        std::string t;
        for (int i = 0; i < depth; ++i) t += "{\"a\":";
        return t + "1" + std::string(depth, '}');
    };
    std::string wide = "{";
    for (int i = 0; i < 300'000; ++i) wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide += "\"last\":true}";
    struct Case {
        const char* name;
        std::string text;
        std::size_t pairs;
    };
    // The pair count is all or nothing: a repeated member loses the whole text, not just its
    // second value, while 300000 numbered members and "last" all come through as 300001.
    const Case cases[] = {
        {"array nested 100000 deep", "{\"a\":" + deep(100'000) + "}", 0},
        {"object nested 100000 deep", deepObject(100'000), 0},
        {"300001 members", wide, 300'001},
        {"a member repeated", R"({"a":1,"a":2})", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        const Parameters p = FromJson(c.text);
        EXPECT_EQ(p.size(), c.pairs) << c.name;
        if (c.pairs == 300'001 && p.size() == c.pairs) {
            EXPECT_EQ(p.front(), (Parameter{"k0", 0})) << c.name;
            EXPECT_EQ(p.back(), (Parameter{"last", true})) << c.name;
        }
    }
    // This is 2^64 - 1, beyond a signed 64-bit integer, so it is read as a floating-point number
    // instead of wrapping to a negative one.
    const Parameters huge = FromJson(R"({"n":18446744073709551615})");
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(huge[0].value, Value{18446744073709551615.0});
}

TEST(ParameterTest, TextThatIsNotUtf8IsKeptWithReplacementCharacters) {
    // An SDK's network name or unit id is outside text: a stray byte must not stop the event.
    EXPECT_EQ(ToJson({{"networkName", std::string("Net\xff")}}), "{\"networkName\":\"Net\xEF\xBF\xBD\"}");
    EventStore store;
    // 0xC3 opens a two-byte UTF-8 sequence that never continues, so it becomes one replacement
    // character, and the value after it is kept.
    store.Record("cloud", "purchase", {{"networkName", std::string("\xc3")}, {"value", 0.5}});
    const auto rows = store.Read();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].parameters, "{\"networkName\":\"\xEF\xBF\xBD\",\"value\":0.5}");
}

TEST_F(EventStoreTest, RowsAreWrittenInBatchesAndReadBackInOrder) {
    {
        EventStore store(File());
        ASSERT_TRUE(store.persistent());
        store.Record("app", "level_start", {{"level_number", 2}, {"game_mode", std::string("race")}});
        store.Record("cloud", "purchase", {{"value", 0.5}});
        EXPECT_EQ(store.buffered(), 2u);  // nothing written until asked
        store.FlushAndWait();
        EXPECT_EQ(store.buffered(), 0u);
        store.Record("app", "income_upgrade", {{"level", 4}});
    }  // the last row is written on closing
    EventStore reopened(File());
    const auto rows = reopened.Read();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].time, "2026-12-23T04:26:40Z");
    EXPECT_EQ(rows[0].client, "app");
    EXPECT_EQ(rows[0].name, "level_start");
    EXPECT_EQ(rows[0].parameters, R"({"level_number":2,"game_mode":"race"})");
    EXPECT_EQ(rows[1].name, "purchase");
    EXPECT_EQ(rows[2].name, "income_upgrade");
    // With a limit Read() gives the newest rows, although rows are listed oldest first.
    EXPECT_EQ(reopened.Read(1).front().name, "income_upgrade");
    EXPECT_EQ(reopened.CountByName().size(), 3u);
}

TEST_F(EventStoreTest, TheOldestRowsGoPastTheCapacity) {
    EventStore store(File(), 5);
    for (int i = 0; i < 8; ++i) {
        store.Record("app", "e" + std::to_string(i), {});
        // Flushes after e2 and e5, so e6 and e7 are still unflushed when Read() is called. The
        // limit of 5 has to hold over all of them together: eight events less the three oldest
        // leave e3 to e7.
        if (i % 3 == 2) store.Flush();
    }
    const auto rows = store.Read();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front().name, "e3");
    EXPECT_EQ(rows.back().name, "e7");
}

TEST_F(EventStoreTest, ACorruptFileIsMovedAsideAndANewOneStarted) {
    {
        std::ofstream out(File(), std::ios::binary);
        // A real SQLite header has a zero byte after these 15 characters. Here a 0x7F follows, so
        // the file looks like a database by its start but is not accepted as one.
        out << "SQLite format 3" << std::string(4000, '\x7f');
    }
    LogCapture capture;
    EventStore store(File());
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(store.movedAsidePath().empty());
    EXPECT_EQ(dir.CountContaining(".corrupt-"), 1);
    EXPECT_TRUE(capture.Contains("moved it aside"));
    store.Record("app", "after", {});
    EXPECT_EQ(store.Read().size(), 1u);
}

TEST_F(EventStoreTest, ALockedFileLeavesTheStoreInMemoryAndTheGameRunning) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // The second connection keeps its transaction open, so it holds the exclusive lock for as long
    // as the store below lives.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE x(a); BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture capture;
        EventStore store(File(), 3);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(capture.Contains("in memory only"));
        // Five events against a limit of 3 leave e2, e3 and e4.
        for (int i = 0; i < 5; ++i) store.Record("app", "e" + std::to_string(i), {});
        const auto rows = store.Read();
        ASSERT_EQ(rows.size(), 3u);  // capped in memory too
        EXPECT_EQ(rows.front().name, "e2");
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(dir.CountContaining(".corrupt-"), 0);  // someone else's lock is not corruption
}

TEST_F(EventStoreTest, AWriteThatFailsKeepsTheRowsForTheNextOne) {
    EventStore store(File());
    ASSERT_TRUE(store.persistent());
    store.Record("app", "first", {});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes the write lock after the store has opened its file, so opening succeeds and only the
    // flush fails. "first" then has to stay buffered and be written ahead of "second" once the
    // lock is gone.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture capture;
    store.FlushAndWait();
    EXPECT_TRUE(capture.Contains("keeping them in memory"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.Record("app", "second", {});
    store.FlushAndWait();
    // Reads through a store of its own, so the rows can only come from the file and not from the
    // buffer of `store`.
    EventStore reader(File());
    const auto rows = reader.Read();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "first");
    EXPECT_EQ(rows[1].name, "second");
}

}  // namespace

// Something other than a regular file where the store opens one: the thing goes aside, the
// store writes to disk (before, a folder as the log left it in memory, a pipe hung it and a
// link to a device had it write through the device).
TEST_F(EventStoreTest, PathsThatAreNotRegularFilesGoAsideAndTheStoreWrites) {
    const struct {
        const char* what;
        std::string odd;  // made odd
        std::function<void(const std::string&)> make;
        const char* aside;
    } cases[] = {
        {"log is a folder", File() + "-wal", [](const std::string& p) { fs::create_directory(p); },
         "analytics.db-wal.corrupt-"},
        {"index is a pipe", File() + "-shm", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "analytics.db-shm.corrupt-"},
        {"file is a link to a device", File(), [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         "analytics.db.corrupt-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        {
            EventStore first(File());
            first.Record("app", "before", {});
        }
        // A link cannot be created under a name that exists, so the database is removed first. The
        // other two cases need no such step, since SQLite deletes its -wal and -shm files when the
        // last connection closes.
        if (c.odd == File()) fs::remove(File());
        c.make(c.odd);
        LogCapture capture;
        {
            EventStore store(File());
            EXPECT_TRUE(store.persistent());
            EXPECT_EQ(capture.lines().size(), 1u);
            EXPECT_TRUE(capture.Contains("moved it aside"));
            store.Record("app", "after", {});
            store.FlushAndWait();
        }
        EXPECT_EQ(dir.CountContaining(c.aside), 1);
        // The link itself must have been moved, leaving the device it points to as it was.
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        EventStore reader(File());
        const auto rows = reader.Read();
        ASSERT_FALSE(rows.empty());
        // Only the last row is compared: in the link case the database holding "before" was
        // deleted above.
        EXPECT_EQ(rows.back().name, "after");
    }
}
