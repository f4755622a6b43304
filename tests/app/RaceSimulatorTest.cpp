// The race simulator and the formulas' values, through the game binary: every race ends with a
// winner and no bad value, the lines come in seed order whatever the number of threads, the
// same seed gives the same lines, and the formulas are the game's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Child.h"

namespace {

// Splits the standard output into lines without their newlines, so the size of the result is the
// number of lines printed; the exit code comes back through code.
std::vector<std::string> Lines(const std::string& args, int& code) {
    const auto r = TestSupport::Run(std::string(BR_GAME_BINARY) + " " + args + " 2>/dev/null");
    EXPECT_FALSE(r.timedOut) << "killed at its deadline: " << args;
    code = r.code;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int ExitCode(const std::string& args) {
    int code = -1;
    Lines(args + " >/dev/null", code);
    return code;
}

}  // namespace

TEST(RaceSimulatorTest, EveryRaceEndsAndTheLinesAreTheSameOnOneThreadAndOnThree) {
    // These must agree with the numbers written out in the two command lines below.
    constexpr int races = 4, seed = 3;
    int code1 = -1, code3 = -1;
    const auto one = Lines("--simulate-races 4 --seed 3 --level 1-3 --jobs 1", code1);
    const auto three = Lines("--simulate-races 4 --seed 3 --level 1-3 --jobs 3", code3);
    EXPECT_EQ(code1, 0);
    EXPECT_EQ(code3, 0);
    // One line for each race and a summary as the last; the sizes are asserted because the loop
    // indexes both lists.
    ASSERT_EQ(one.size(), races + 1u);
    ASSERT_EQ(three.size(), races + 1u);
    int wins = 0;
    for (int i = 0; i < races; ++i) {
        SCOPED_TRACE(one[i]);
        EXPECT_EQ(one[i], three[i]) << "the same seed gives the same race on any thread";
        const auto j = nlohmann::json::parse(one[i]);
        EXPECT_EQ(j["seed"], seed + i) << "seed order";
        // The levels go round while the seeds count up: seeds 3, 4, 5 and 6 run on levels 1, 2, 3
        // and 1.
        EXPECT_EQ(j["level"], 1 + i % 3);
        EXPECT_EQ(j["nan"], false);
        const std::string winner = j["winner"];
        ASSERT_TRUE(winner == "player" || winner == "opponent");
        EXPECT_EQ(j["place"], winner == "player" ? 1 : 2);
        ASSERT_EQ(j["times"].size(), 2u);
        const int w = winner == "player" ? 0 : 1;
        ASSERT_TRUE(j["times"][w].is_number());
        // The loser's entry need not be a number, so the order is compared only when it is; equal
        // times are allowed.
        if (j["times"][1 - w].is_number()) {
            EXPECT_GE(j["times"][1 - w], j["times"][w]) << "the winner finished first";
        }
        EXPECT_GT(j["times"][w], 10) << "a race takes time";
        wins += w == 0;
    }
    // Only chosen fields of the summaries are checked, because the two lines differ at least in
    // jobs.
    const auto summary = nlohmann::json::parse(one.back());
    EXPECT_EQ(summary["races"], races);
    EXPECT_EQ(summary["wins"], wins);
    EXPECT_EQ(summary["undecided"], 0);
    EXPECT_GT(summary["car_seconds_per_second"], 0);
    EXPECT_EQ(nlohmann::json::parse(three.back())["jobs"], 3);
}

TEST(RaceSimulatorTest, FormulasAreTheGamesAndBadOptionsAreRefused) {
    int code = -1;
    // The range includes both ends: 1 4 prints levels 1, 2, 3 and 4.
    const auto lines = Lines("--print-formulas 1 4", code);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lines.size(), 4u);
    const struct {
        float income, part, upgrade;
        std::vector<int> opponent;
    } expected[] = {{5, 0, 0, {3, 3, 3}},
                    {10, 0, 139.755f, {4, 3, 4}},
                    {14, 0, 207.81f, {4, 4, 3}},
                    {19.6f, 50, 309.01f, {5, 3, 4}}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(lines[i]);
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["level"], i + 1);
        EXPECT_NEAR(j["income"].get<float>(), expected[i].income, 1e-3);
        EXPECT_NEAR(j["part_price"].get<float>(), expected[i].part, 1e-3);
        EXPECT_NEAR(j["upgrade_price"].get<float>(), expected[i].upgrade, 0.01);
        EXPECT_EQ(j["opponent"].get<std::vector<int>>(), expected[i].opponent);
    }

    // Besides values out of range, the rows cover --jobs and --level given without
    // --simulate-races, a level range that runs backwards, and --print-formulas with one end
    // missing or its ends swapped.
    for (const char* args :
         {"--simulate-races 0", "--simulate-races 2 --jobs 0", "--jobs 2", "--level 3", "--simulate-races 2 --level 0",
          "--simulate-races 2 --level 5-3", "--simulate-races 2 --level 1-x", "--print-formulas 4",
          "--print-formulas 4 2", "--print-formulas 1 201"})
        EXPECT_EQ(ExitCode(args), 2) << args;
}
