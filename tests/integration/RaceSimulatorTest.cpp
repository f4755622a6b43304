#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/RaceSimulator.h"
#include "platform/json/Json.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Every race ends with a winner and no NaN, no car stays stuck past a rescue, and the races are
// the same whatever the number of worker threads.
TEST(RaceSimulatorTest, EveryRaceEndsCleanlyAndThreadsChangeNothing) {
    App::SimulationSettings s;
    s.races = 3;
    s.seed = 1;
    std::ostringstream one, two;
    s.jobs = 1;
    EXPECT_EQ(App::SimulateRaces(s, one), 0);
    s.jobs = 2;
    EXPECT_EQ(App::SimulateRaces(s, two), 0);
    const auto a = Lines(one.str()), b = Lines(two.str());
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i], b[i]);
        const auto race = nlohmann::json::parse(a[i]);
        EXPECT_EQ(race["seed"], 1 + i);
        EXPECT_NE(race["winner"], "none") << a[i];
        EXPECT_EQ(race["nan"], false);
        EXPECT_EQ(race["place"] == 1, race["winner"] == "player");
        EXPECT_LT(race["rescues"].get<int>(), 10) << a[i];
        EXPECT_GT(race["time"].get<double>(), 10) << a[i];
    }
    const auto summary = nlohmann::json::parse(a[3]);
    EXPECT_EQ(summary["races"], 3);
    EXPECT_GT(summary["car_seconds_per_wall_second"].get<double>(), 0);
}

}  // namespace
