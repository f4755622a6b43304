// The balance report turns a small simulator output into its four plots, counts the wins per
// level right, skips a line that is not a race, and takes the formulas from the game binary; with
// --sessions it plays the scripted player at both paces and plots their money over time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/prefs/TempDir.h"
#include "tests/support/Child.h"

namespace {

// The report starts Python and its plotting library twice; on a machine loaded many times
// over that alone took some 40 s, so each run may take most of the test's minute.
std::string RunCommand(const std::string& cmd, int& code) {
    const auto r = TestSupport::Run(cmd, std::chrono::seconds(50));
    EXPECT_FALSE(r.timedOut) << "killed at its deadline: " << cmd;
    code = r.code;
    return r.out;
}

// The letters sit at bytes 1 to 3 of a PNG signature, behind a non-ASCII lead byte. A missing file
// or one under 8 bytes fails the read, which also keeps file_size from being asked about a file
// that does not exist.
bool IsPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic + 1, 3) == "PNG" && std::filesystem::file_size(file) > 1000;
}

}  // namespace

TEST(BalanceReportTest, ASmallSampleGivesFourPlotsAndTheWinsPerLevel) {
    const PrefsTesting::TempDir folder;
    const auto& dir = folder.path();
    const auto sample = dir / "races.jsonl";
    {
        std::ofstream out(sample);
        out << R"({"seed": 1, "level": 1, "place": 1, "winner": "player", "times": [40.1, 41.0], "rescues": 0, "nan": false}
{"seed": 2, "level": 2, "place": 2, "winner": "opponent", "times": [45.5, 44.0], "rescues": 1, "nan": false}
not a race line
{"seed": 3, "level": 1, "place": 2, "winner": "opponent", "times": [null, 39.0], "rescues": 0, "nan": false}
{"seed": 4, "level": 2, "place": 1, "winner": "player", "times": [38.0, 38.5], "rescues": 0, "nan": false}
{"seed": 5, "level": 1, "place": 1, "winner": "player", "times": [36.0, null], "rescues": 0, "nan": false}
{"seed": 6, "level": 3, "place": 0, "winner": "none", "times": [null, null], "rescues": 0, "nan": false}
{"summary": true, "races": 6, "wins": 3, "car_seconds_per_second": 400.0}
)";
    }
    const auto plots = dir / "plots";
    int code = -1;
    const std::string out =
        RunCommand(std::string(BR_SOURCE_DIR) + "/scripts/balance-report " + sample.string() + " --out " +
                       plots.string() + " --game " + BR_GAME_BINARY + " 2>" + (dir / "err.txt").string(),
                   code);
    ASSERT_EQ(code, 0) << out;
    for (const char* name :
         {"win_rate_by_level.png", "race_time_by_place.png", "income_by_level.png", "prices_by_level.png"})
        EXPECT_TRUE(IsPng(plots / name)) << name;
    EXPECT_NE(out.find("level 1: won 2 of 3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("level 2: won 1 of 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("level 3: won 0 of 0, 1 undecided\n"), std::string::npos) << out;
    std::ifstream err(dir / "err.txt");
    const std::string warnings((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(warnings.find(":3: not JSON"), std::string::npos) << warnings;

    // No races: nothing to plot, and it says so with a failure.
    std::ofstream(dir / "empty.jsonl") << "\n";
    RunCommand(std::string(BR_SOURCE_DIR) + "/scripts/balance-report " + (dir / "empty.jsonl").string() + " --out " +
                   (dir / "none").string() + " --game " + BR_GAME_BINARY + " 2>/dev/null",
               code);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

TEST(BalanceReportTest, SessionsAtBothPacesGiveMoneyAndIncomeOverTime) {
    const PrefsTesting::TempDir folder;
    const auto dir = folder.path() / "plots";
    int code = -1;
    // Two minutes of play at each pace; `timeout` keeps a stuck session from holding the suite.
    const std::string out = RunCommand("timeout 50 " + std::string(BR_SOURCE_DIR) + "/scripts/balance-report --sessions 3600 --out " +
                                           dir.string() + " --game " + BR_GAME_BINARY + " 2>&1",
                                       code);
    ASSERT_EQ(code, 0) << out;
    for (const char* name : {"money_over_time.png", "income_over_time.png"}) EXPECT_TRUE(IsPng(dir / name)) << name;
    EXPECT_NE(out.find("fast pace: $"), std::string::npos) << out;
    EXPECT_NE(out.find("human pace: $"), std::string::npos) << out;
    EXPECT_NE(out.find("after 2.0 minutes"), std::string::npos) << out;
}
