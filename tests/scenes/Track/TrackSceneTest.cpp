// The --seed of a run reaches the Track scene's set-up as data: it picks the place and seeds
// the set-up, and a later run in the same process without one does not inherit it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/simulation/RaceEnvironment.h"
#include "scenes/Scenes.h"
#include "scenes/Track/TrackScene.h"

using namespace Racer;
using namespace Platform;

namespace {
std::optional<int> StartTrack(std::optional<int> seed, std::string& place) {
    World world;
    Scenes::Boot boot;
    boot.scene = "Track";
    boot.seed = seed;
    EXPECT_TRUE(Scenes::Start(world, boot));
    auto* env = world.FindObjectOfType<RaceEnvironment>();
    if (!env || !env->environment) {
        ADD_FAILURE() << "no race environment set up";
        return std::nullopt;
    }
    place = env->environment->name;
    return env->seedOverride;
}
}  // namespace

TEST(TrackSceneTest, TheBootSeedPicksThePlaceAndSeedsTheSetUpOfThatRunOnly) {
    Log::SetConsole(false);
    std::string place;
    EXPECT_EQ(StartTrack(4, place), std::optional<int>(4));
    EXPECT_EQ(place, Scenes::kPlaces[1]);
    EXPECT_EQ(StartTrack(-1, place), std::optional<int>(-1));
    EXPECT_EQ(place, Scenes::kPlaces[2]) << "negative seeds wrap";
    EXPECT_EQ(StartTrack(std::nullopt, place), std::nullopt) << "the earlier run's seed stayed there";
    EXPECT_EQ(place, Scenes::kPlaces[0]);
}
