#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/platform/prefs/TempDir.h"
#include "tests/support/Child.h"

namespace {

// Standard output of a run (standard error dropped) and its exit code, -1 when it did not exit
// by itself before its deadline.
std::string RunGameOutput(const std::string& args, int& code) {
    // The arguments are pasted into a shell command unquoted, so quotes and redirections inside
    // them work ('' is an empty argument), but a path with a space would split in two.
    const auto r = TestSupport::Run(std::string(BR_GAME_BINARY) + " " + args + " 2>/dev/null");
    EXPECT_FALSE(r.timedOut) << "killed at its deadline: " << args;
    code = r.code;
    return r.out;
}

// The extra redirection becomes part of the same shell command, so the text RunGameOutput returns
// is empty and can be ignored.
int RunGame(const std::string& args) {
    int code = -1;
    RunGameOutput(args + " >/dev/null", code);
    return code;
}

TEST(GameBinaryTest, ExitCodes) {
    const PrefsTesting::TempDir folder;
    const auto& data = folder.path();
    const struct {
        std::string args;
        int code;
    } cases[] = {
        {"--headless --frames 3", 0},
        {"--headless --frames 3 --scene Gallery", 0},
        {"--no-such-option", 2},
        {"--headless", 2},  // needs a frame count
        {"--headless --frames 1 --scene Nowhere", 2},
        {"--help", 0},
        {"--headless --frames 1 --render-scale 0.5", 0},
        {"--headless --frames 1 --render-scale 0", 2},
        {"--headless --frames 1 --render-scale 1.5", 2},
        {"--headless --frames 1 --render-scale nan", 2},
        {"--headless --frames 1 --render-scale", 2},
        {"--headless --frames 1 --asset-dir ''", 2},  // an empty folder is not "look elsewhere"
        {"--headless --frames 1 --data-dir ''", 2},   // would silently mean the real saved game
        {"--headless --frames 1 --scene ''", 2},
        {"--headless --frames 3 --autoplay --autoplay-pace human --autoplay-trace 1", 0},
        {"--headless --frames 1 --autoplay --autoplay-pace slow", 2},
        {"--headless --frames 1 --autoplay --autoplay-trace 0", 2},
    };
    // The data folder is added after the row's own options, which matters for two rows: the bare
    // --render-scale meets another option where its number should be, and the empty --data-dir
    // must be refused although a good one follows it.
    for (const auto& c : cases) EXPECT_EQ(RunGame(c.args + " --data-dir " + data.string()), c.code) << c.args;
}

// A data folder that is no folder is a mistake on the command line, not a run in memory.
TEST(GameBinaryTest, ADataFolderThatIsAFileOrADeviceIsAUsageError) {
    const PrefsTesting::TempDir folder;
    const auto& dir = folder.path();
    const auto file = dir / "file";
    {
        FILE* f = std::fopen(file.c_str(), "w");
        if (f) std::fclose(f);
    }
    const auto link = dir / "link";
    std::filesystem::create_symlink("/dev/null", link);
    const struct {
        std::string dataDir;
        std::string args;
        int code;
    } cases[] = {
        {file.string(), "--headless --frames 1", 2}, {"/dev/null", "--headless --frames 1", 2},
        {link.string(), "--headless --frames 1", 2}, {file.string(), "--export-save " + (dir / "out.json").string(), 2},
        {file.string(), "--analytics-report", 2},    {(dir / "new").string(), "--headless --frames 1", 0},
    };
    // The last row is the contrast: a path where nothing exists yet is accepted. The export and
    // report rows show that the folder is also checked for commands without --frames.
    for (const auto& c : cases) EXPECT_EQ(RunGame(c.args + " --data-dir " + c.dataDir), c.code) << c.dataDir;
    // A refusal must also leave the device and the file in place and write no export.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.json"));
}

TEST(GameBinaryTest, VersionAndHelpPrintAndExitZero) {
    int code = -1;
    const std::string version = RunGameOutput("--version", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(version.rfind("blueprint-racer ", 0), 0u) << version;
    EXPECT_NE(version.find_first_of("0123456789"), std::string::npos) << version;
    const std::string help = RunGameOutput("--help", code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("--data-dir"), std::string::npos);
}

TEST(GameBinaryTest, AfterANormalExitTheDatabaseFileAloneIsComplete) {
    const PrefsTesting::TempDir folder;
    const auto& data = folder.path();
    ASSERT_EQ(RunGame("--headless --frames 3 --data-dir " + data.string()), 0);
    // SQLite looks for a write-ahead log under the database's own name plus -wal, so the copy does
    // not pick up the log of prefs.db and shows only what the main file holds.
    const auto copy = data / "copy.db";
    std::filesystem::copy_file(data / "prefs.db", copy);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    int tables = -1;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", -1, &st, nullptr),
              SQLITE_OK);
    if (sqlite3_step(st) == SQLITE_ROW) tables = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(tables, 1) << "the preference table lives only in the log";
    // The log may be gone or left empty; file_size throws on a missing file, so existence is asked
    // first.
    if (std::filesystem::exists(data / "prefs.db-wal")) {
        EXPECT_EQ(std::filesystem::file_size(data / "prefs.db-wal"), 0u);
    }
}

TEST(GameBinaryTest, OffscreenWritesAScreenshot) {
    const PrefsTesting::TempDir folder;
    const auto& dir = folder.path();
    const auto png = dir / "gallery.png";
    const int rc = RunGame("--offscreen --scene Gallery --frames 2 --size 72x128 --screenshot " + png.string() +
                           " --data-dir " + dir.string());
    if (rc == 1) GTEST_SKIP() << "no GL context can be made here";
    EXPECT_EQ(rc, 0);
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 100u);
}

// A screenshot that cannot be written whole (a full device) fails the run and says so.
TEST(GameBinaryTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const PrefsTesting::TempDir dir;
    // Error output is kept here, unlike in RunGameOutput, because the checks below read the
    // messages. Opening /dev/full works, but writing to it fails with no space left.
    const auto r = TestSupport::Run(std::string(BR_GAME_BINARY) +
                                    " --offscreen --scene Gallery --frames 2 --size 72x128 --screenshot /dev/full "
                                    "--data-dir " +
                                    dir.path().string() + " 2>&1");
    ASSERT_FALSE(r.timedOut) << "killed at its deadline";
    const std::string& out = r.out;
    // The skip goes by the message and not by the code: a failing code is what this test expects,
    // so skipping on 1 could hide the result it is after.
    if (out.find("cannot create an OpenGL") != std::string::npos) GTEST_SKIP() << "no GL context can be made here";
    EXPECT_NE(r.code, 0) << out;
    EXPECT_EQ(out.find("wrote /dev/full"), std::string::npos) << out;
    EXPECT_NE(out.find("could not write the screenshot /dev/full"), std::string::npos) << out;
}

// --frame-stats ends the output with one JSON line: the frame count and the frame times and
// memory as non-negative numbers, the 99th percentile never below the median; the first frame
// ends after start-up began.
TEST(GameBinaryTest, FrameStatsPrintsOneJsonLine) {
    const PrefsTesting::TempDir data;
    int code = 0;
    const std::string out =
        RunGameOutput("--headless --frames 7 --scene Gallery --frame-stats --data-dir " + data.path().string(), code);
    ASSERT_EQ(code, 0);
    ASSERT_FALSE(out.empty());
    // Finds the last line that is not empty. For "a\n{}\n" end is 3 and start is 1, so the line is
    // taken from 2 on; the count of end + 1 is only an upper bound, and a newline left at the end
    // does not disturb the JSON parser.
    const size_t end = out.find_last_not_of('\n');
    const size_t start = out.rfind('\n', end);
    const std::string line = out.substr(start == std::string::npos ? 0 : start + 1, end + 1);
    // With exceptions off, a bad line gives a discarded value, which is not an object, so the
    // check below can print the line.
    const auto v = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(v.is_object()) << line;
    const auto number = [&](const char* key) {
        const bool ok = v.contains(key) && v[key].is_number();
        EXPECT_TRUE(ok) << key << " in " << line;
        return ok ? v[key].get<double>() : -1.0;
    };
    EXPECT_EQ(number("frames"), 7);
    for (const char* k : {"wall_median_ms", "cpu_median_ms", "peak_rss_kib"}) EXPECT_GE(number(k), 0) << k;
    EXPECT_GT(number("peak_rss_kib"), 0);
    EXPECT_GT(number("first_frame_ms"), 0);
    EXPECT_GE(number("wall_p99_ms"), number("wall_median_ms"));
    EXPECT_GE(number("cpu_p99_ms"), number("cpu_median_ms"));
}

}  // namespace
