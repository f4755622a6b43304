// Whole races without a window on the Track scene's templates: an AI car alone finishes every
// seeded track, two AI cars race with traffic, and a seed gives the same result every time, in
// this process and in another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/management/Nitro.h"
#include "race/simulation/NPC.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceKernel.h"
#include "scenes/Track/TrackKit.h"
#include "tests/support/Child.h"

using namespace Racer;

namespace {

std::string Describe(const RaceResult& r) {
    // Hex floats: the text is equal exactly when the values are.
    std::string out = "winner " + std::to_string(r.winner) + " frames " + std::to_string(r.frames);
    char buf[96];
    for (const CarResult& c : r.cars) {
        std::snprintf(buf, sizeof buf, " | %a %a %d %d", c.time, c.distance, c.rescues, c.jumps);
        out += buf;
    }
    return out + (r.nan ? " nan" : "");
}

RaceResult Race(int seed, int cars, bool traffic) {
    Platform::Log::SetConsole(false);
    RaceSettings settings;
    settings.cars = cars;
    settings.traffic = traffic;
    settings.timeLimit = 150;
    return RaceKernel::Run(seed, settings, Scenes::TrackKit());
}

}  // namespace

// Ten seeds a case, so the fifty tracks spread over parallel test processes.
class AloneOnATrack : public ::testing::TestWithParam<int> {};

TEST_P(AloneOnATrack, FinishesWithoutGettingStuck) {
    for (int seed = GetParam(); seed < GetParam() + 10; ++seed) {
        const RaceResult r = Race(seed, 1, false);
        ASSERT_EQ(r.cars.size(), 1u);
        EXPECT_EQ(r.winner, 0) << "seed " << seed << " ended at " << r.cars[0].distance << " of " << r.length;
        EXPECT_GT(r.cars[0].time, 0) << "seed " << seed;
        EXPECT_LE(r.cars[0].rescues, 2) << "seed " << seed;
        EXPECT_FALSE(r.nan) << "seed " << seed;
    }
}
INSTANTIATE_TEST_SUITE_P(FiftySeeds, AloneOnATrack, ::testing::Values(1, 11, 21, 31, 41));

TEST(RaceKernel, TwoCarsRaceAmongTrafficToTheFinish) {
    for (const int seed : {2, 5}) {
        const RaceResult r = Race(seed, 2, true);
        ASSERT_EQ(r.cars.size(), 2u);
        EXPECT_GT(r.trafficCars, 0) << seed;
        ASSERT_GE(r.winner, 0) << seed;
        const CarResult& first = r.cars[static_cast<size_t>(r.winner)];
        EXPECT_FLOAT_EQ(first.time, r.time);
        EXPECT_GE(first.distance + 3, r.length);
        // The rubber band keeps the other one close.
        const CarResult& other = r.cars[static_cast<size_t>(1 - r.winner)];
        EXPECT_GT(other.distance, 0.8f * r.length) << seed;
        EXPECT_FALSE(r.nan);
    }
}

TEST(RaceKernel, TheSameSeedGivesTheSameRaceTwice) {
    const RaceResult a = Race(7, 2, true);
    const RaceResult b = Race(7, 2, true);
    EXPECT_EQ(Describe(a), Describe(b));
    EXPECT_TRUE(a == b);
    EXPECT_NE(Describe(a), Describe(Race(8, 2, true))) << "and another seed another race";
}

// Cars crossing the line in the same frame: the one further along wins, whichever comes first
// in the list of cars.
TEST(RaceKernel, ASameFrameFinishGoesToTheCarFurtherAlong) {
    int ties = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        const RaceResult r = Race(seed, 2, false);
        ASSERT_GE(r.winner, 0) << seed;
        const CarResult& a = r.cars[0];
        const CarResult& b = r.cars[1];
        if (a.time < 0 || a.time != b.time) continue;
        ++ties;
        const CarResult& won = r.cars[static_cast<size_t>(r.winner)];
        EXPECT_GE(won.distance, std::max(a.distance, b.distance)) << "seed " << seed;
    }
    EXPECT_GT(ties, 0) << "no same-frame finish among these seeds: the case is not exercised";
}

// One world per thread: races run side by side give exactly the races run one after another,
// so nothing a race draws from or writes to is shared between threads.
TEST(RaceKernel, RacesOnParallelThreadsMatchTheSameRacesRunInTurn) {
    const int seeds[] = {3, 4, 5, 6};
    std::string inTurn[4], parallel[4];
    for (int i = 0; i < 4; ++i) inTurn[i] = Describe(Race(seeds[i], 2, true));
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { parallel[i] = Describe(Race(seeds[i], 2, true)); });
    for (auto& t : threads) t.join();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parallel[i], inTurn[i]) << "seed " << seeds[i];
}

// Traffic knocked off the road is destroyed mid-race (its remover): the race goes on to its
// finish without the car, and without reaching for it.
TEST(RaceKernel, ARaceGoesOnWhenATrafficCarIsRemoved) {
    Platform::Log::SetConsole(false);
    RaceSettings settings;
    settings.timeLimit = 150;
    RaceRun run(2, settings, Scenes::TrackKit());
    for (int i = 0; i < 30; ++i) run.Frame();
    std::vector<NPC*> traffic = run.world().FindObjectsOfType<NPC>();
    ASSERT_GE(traffic.size(), 2u);
    for (size_t i = 0; i < traffic.size(); i += 2) Platform::Destroy(&traffic[i]->gameObject());
    while (!run.done()) run.Frame();
    const RaceResult r = run.result();
    EXPECT_FALSE(r.nan);
    EXPECT_GE(r.winner, 0);
}

// A can is in the world only while a car is within reach of it, frame by frame, and the first
// car still collects the cans it drives through: each can it counts is gone from the track,
// and the others still lie there.
TEST(RaceKernel, OnlyCansNearACarAreInTheWorldAndTheFirstCarStillCollectsThem) {
    Platform::Log::SetConsole(false);
    RaceSettings settings;
    settings.timeLimit = 150;
    const float reach2 = settings.pickupReach * settings.pickupReach;
    for (const int seed : {1, 4}) {
        RaceRun run(seed, settings, Scenes::TrackKit());
        auto onTrack = [&run] {
            std::vector<Nitro*> out;
            for (Nitro* can : run.world().FindObjectsOfType<Nitro>(true)) {
                const Platform::Transform* parent = can->transform().parent();
                if (parent && parent->gameObject().name == "Pickups") out.push_back(can);
            }
            return out;
        };
        const size_t placed = onTrack().size();
        ASSERT_GE(placed, 2u) << seed;
        int near = 0, far = 0;
        std::vector<Platform::Vector3> at;
        while (!run.done()) {
            // Where the cars stand as the frame starts, which is when the cans are sorted.
            at.clear();
            for (const RaceCar* car : run.cars()) at.push_back(car->transform().position());
            run.Frame();
            for (Nitro* can : onTrack()) {
                bool inReach = false;
                for (const Platform::Vector3& p : at) {
                    const Platform::Vector3 d = p - can->transform().position();
                    inReach = inReach || glm::dot(d, d) <= reach2;
                }
                ASSERT_EQ(can->gameObject().activeSelf(), inReach)
                    << "seed " << seed << " frame " << run.result().frames;
                ++(inReach ? near : far);
            }
        }
        EXPECT_GT(near, 0) << seed;
        EXPECT_GT(far, 0) << seed;
        const RaceResult r = run.result();
        EXPECT_GT(r.cars[0].cans, 0) << seed;
        EXPECT_EQ(onTrack().size(), placed - static_cast<size_t>(r.cars[0].cans)) << seed;
    }
}

// Run by the test below in a child process: prints the race of the seed it is given.
TEST(RaceKernel, DISABLED_PrintRace) {
    const char* seed = std::getenv("BR_RACE_SEED");
    if (!seed) GTEST_SKIP();
    std::printf("race-result: %s\n", Describe(Race(std::atoi(seed), 2, true)).c_str());
}

TEST(RaceKernel, TheSameSeedGivesTheSameRaceInAnotherProcess) {
    auto child = [] {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string command = "BR_RACE_SEED=7 '" + self +
                                    "' --gtest_also_run_disabled_tests "
                                    "--gtest_filter=RaceKernel.DISABLED_PrintRace 2>/dev/null";
        const auto r = TestSupport::Run(command);
        EXPECT_FALSE(r.timedOut) << "the child race was still running at its deadline";
        std::string line;
        std::istringstream out(r.out);
        for (std::string l; std::getline(out, l);)
            if (l.rfind("race-result: ", 0) == 0) line = l.substr(13);
        return line;
    };
    const std::string first = child();
    ASSERT_FALSE(first.empty()) << "the child printed no result";
    EXPECT_EQ(first, child());
    EXPECT_EQ(first, Describe(Race(7, 2, true)));
}
