// The race car's loose members on its inertia chain, in the built Track scene: the antenna and
// the exhaust pipes of the mounted parts are on the car's chain, they hang back while the car
// pulls away, and each step moves them by the chain's rule from the smoothed acceleration.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "race/simulation/CarMath.h"
#include "race/simulation/Inertia.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Scenes.h"
#include "tests/scenes/Track/StartTrack.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

using TrackTesting::StartTrack;

TEST(RaceCarInertiaTest, LooseMembersHangBackAsTheCarPullsAway) {
    Log::SetConsole(false);
    World world;
    world.time().fixedDeltaTime = 0.02f;
    RaceCar* car = StartTrack(world, 4);
    ASSERT_NE(car, nullptr);
    auto* inertia = car->GetComponent<Inertia>();
    ASSERT_NE(inertia, nullptr);
    world.Step(0.02f);  // the members start and hang themselves on the chain

    std::set<std::string> names;
    for (const auto& m : inertia->chain)
        if (m) names.insert(m->gameObject().name);
    EXPECT_EQ(names, (std::set<std::string>{"Antenna", "Pipes"}));  // the player's tier 5 parts
    ASSERT_EQ(inertia->initPos.size(), inertia->chain.size());

    // Pulling away: every step, each member's offset from its rest is the step's push expressed
    // in its own axes, times the chain factor (1 for a chain of two) and amount x 0.9 .. 1.1;
    // the push is against the acceleration, so the members hang back.
    const float dt = world.time().fixedDeltaTime;
    int checked = 0;
    float back = 0;
    for (int step = 0; step < 40; ++step) {
        world.Step(dt);
        const Vector3 v = inertia->vector;
        for (size_t k = 0; k < inertia->chain.size(); ++k) {
            Transform* m = inertia->chain[k].get();
            ASSERT_NE(m, nullptr);
            const Vector3 d = CarMath::ClampLength(Vector3(v.x, 0.4f * v.y, v.z) * dt, (k + 1) / 10.0f);
            const Vector3 unit = m->InverseTransformDirection(d);
            if (glm::length(unit) < 1e-4f) continue;
            const Vector3 offset = m->localPosition - inertia->initPos[k];
            const float share = glm::dot(offset, unit) / glm::dot(unit, unit);
            EXPECT_GE(share, 0.9f * inertia->amount - 0.05f) << m->gameObject().name << " step " << step;
            EXPECT_LE(share, 1.1f * inertia->amount + 0.05f) << m->gameObject().name << " step " << step;
            EXPECT_LT(glm::length(offset - unit * share), 0.02f * glm::length(offset) + 1e-5f);
            back = std::min(back, glm::dot(m->parent()->TransformDirection(offset), car->transform().forward()));
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
    EXPECT_LT(back, -0.005f);  // at least half a centimetre back at the hardest pull
}

}  // namespace
