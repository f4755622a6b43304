// The race scene as the player meets it, headless: the nitro cans on the track and their
// collection, the opponent's aim at them, the desktop keys, the hint and the joystick ring per
// steering mode, and the damage flash of a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "race/management/BoosterTracker.h"
#include "race/management/DamageScreen.h"
#include "race/management/Nitro.h"
#include "race/management/RaceData.h"
#include "race/management/RaceHeader.h"
#include "race/management/RaceSystem.h"
#include "race/simulation/AIDriver.h"
#include "race/simulation/Motor.h"
#include "race/simulation/NPC.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceEnvironment.h"
#include "scenes/Race/RaceScene.h"
#include "settings/Settings.h"
#include "tests/scenes/Race/OpenRace.h"
#include "ui/JoystickUI.h"
#include "world/SceneNames.h"

using namespace Racer;
using Platform::Vector3;

namespace {

class RaceWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetConsole(false);
        Platform::PlayerPrefs::Use(nullptr);
    }

    // The race scene for seed 7, stepped until the lights have started the race.
    // Each call opens it in a new world.
    void Open(Settings::Steering steering = Settings::Steering::TouchDrag) {
        world_.reset();
        world_ = std::make_unique<Platform::World>();
        Platform::World& world = *world_;
        Settings::SetSteering(steering);
        RaceTesting::OpenRace(world);
        race = world.Find("Race System")->GetComponent<RaceSystem>();
        for (int i = 0; i < 200 && !race->racing(); ++i) Step();
        ASSERT_TRUE(race->racing());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Step(1.0f / 30);
    }
    long long next() const { return world_->time().frameCount + 1; }
    Platform::World& world() { return *world_; }

    std::vector<Nitro*> Cans() const { return race->env->pickups->gameObject().GetComponentsInChildren<Nitro>(); }
    BoosterTracker* Boosters() const { return world_->FindObjectsOfType<BoosterTracker>().front(); }
    // The car's body on `at`, moving along the track at `speed`.
    void Put(RaceCar& car, const Vector3& at, float speed) {
        const Platform::CurveSample s = race->track->GetProjectionSample(at);
        car.motor->body->SetPosition(at);
        car.motor->body->SetVelocity(s.tangent * speed);
    }

    std::unique_ptr<Platform::World> world_;
    RaceSystem* race = nullptr;
};

TEST_F(RaceWiringTest, CansLieAlongTheRoadForTheStock) {
    Open();
    const std::vector<Nitro*> cans = Cans();
    ASSERT_GE(cans.size(), 3u);
    const float length = race->track->Length();
    for (Nitro* can : cans) {
        EXPECT_EQ(can->tracker.get(), Boosters());
        const Vector3 p = can->transform().position();
        const Platform::CurveSample s = race->track->GetProjectionSample(p);
        EXPECT_LT(std::fabs(glm::dot(p - s.location, s.binormal)), 4.5f) << "off the road";
        EXPECT_LT(s.distance, length - 440) << "in the run-out";
        EXPECT_TRUE(can->bubble && can->text);
    }
}

TEST_F(RaceWiringTest, ThePlayersCarCollectsACanOnceAndTheOpponentsPassesThrough) {
    Open();
    BoosterTracker* boosters = Boosters();
    const int stock = boosters->count();
    std::vector<Nitro*> cans = Cans();
    const size_t before = cans.size();
    Platform::Ref<Nitro> taken = cans[0], left = cans[1];

    Put(*race->opponents[0], left->transform().position() + Vector3(0, 0.6f, 0), 20);
    Step(5);
    EXPECT_EQ(boosters->count(), stock) << "the opponent's car does not collect";
    EXPECT_TRUE(left && left->enabled());

    Put(*race->me, taken->transform().position() + Vector3(0, 0.6f, 0), 20);
    Step(3);
    EXPECT_EQ(boosters->count(), stock + 1);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(BoosterTracker::countKey), stock + 1);
    Step(30);
    EXPECT_FALSE(taken) << "the collected can is gone";
    EXPECT_EQ(Cans().size(), before - 1);
    // Back where the can lay: nothing left to collect there.
    Put(*race->me, race->track->GetSampleAtDistance(race->me->sample.distance - 10).location + Vector3(0, 0.6f, 0), 20);
    Step(30);
    EXPECT_EQ(boosters->count(), stock + 1);
}

// With one can ahead across the road from it, the opponent's aim swings over to the can's side;
// without, it keeps to its lane.
TEST_F(RaceWiringTest, TheOpponentSteersForACanInReach) {
    Open();
    RaceCar& them = *race->opponents[0];
    AIDriver* driver = them.GetComponent<AIDriver>();
    ASSERT_NE(driver, nullptr);
    Step(30);
    auto lateral = [&](const Vector3& p) {
        const Platform::CurveSample s = race->track->GetProjectionSample(p);
        return glm::dot(p - s.location, s.binormal);
    };
    const float side = lateral(them.motor->position());
    std::vector<Nitro*> cans = Cans();
    for (size_t i = 1; i < cans.size(); ++i) Platform::Destroy(&cans[i]->gameObject());
    const Platform::CurveSample ahead = race->track->GetSampleAtDistance(them.sample.distance + 25);
    const float across = side > 0 ? -3.5f : 3.5f;
    cans[0]->transform().SetPosition(ahead.location + ahead.binormal * across);
    Step();
    float nearest = std::fabs(lateral(driver->target) - across);
    for (int i = 0; i < 10; ++i) {
        Step();
        nearest = std::min(nearest, std::fabs(lateral(driver->target) - across));
    }
    EXPECT_LT(nearest, 1.5f) << "the aim never reached the can's side (the car was at " << side << ")";
}

// Up alone drives a race car from the grid; with no key the touch steering answers, and without
// a finger on the screen the car stays put.
TEST_F(RaceWiringTest, TheUpKeyAloneDrivesTheRaceCar) {
    struct Case {
        bool up;
        bool moves;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.up ? "up held" : "no key");
        Open();
        if (c.up) Platform::Input::Play(Platform::InputScript().KeyDown(next(), Platform::KeyCode::UpArrow));
        Step(60);
        const float kmh = race->me->Speed * 1.6754f;
        if (c.moves)
            EXPECT_GT(kmh, 20);
        else
            EXPECT_LT(kmh, 1);
    }
}

TEST_F(RaceWiringTest, TheHintAndTheJoystickRingFollowTheSteeringMode) {
    for (int m = 0; m < Settings::steeringCount; ++m) {
        const auto mode = static_cast<Settings::Steering>(m);
        SCOPED_TRACE(Settings::SteeringName(mode));
        Open(mode);
        const auto* hint = race->instructions->gameObject().GetComponentInChildren<Platform::UI::Text>();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text, Settings::SteeringHint(mode));
        EXPECT_EQ(world().FindObjectsOfType<JoystickUI>(true).size(), mode == Settings::Steering::Joystick ? 1u : 0u);
    }
}

TEST_F(RaceWiringTest, JoystickModeShowsItsRingUnderTheFinger) {
    Open(Settings::Steering::Joystick);
    JoystickUI* stick = world().FindObjectsOfType<JoystickUI>().front();
    EXPECT_FALSE(stick->circle->enabled());
    Platform::Input::Play(Platform::InputScript().Press(next(), 300, 900).Move(next() + 1, 360, 900));
    Step(3);
    EXPECT_TRUE(stick->circle->enabled());
    EXPECT_TRUE(stick->indicator->enabled());
    EXPECT_GT(race->me->input->dx(), 0) << "the drag to the right steers right";
}

// Driven into the back of a traffic car at speed, the player's car flashes the screen; a nudge
// at walking pace does not.
TEST_F(RaceWiringTest, ACrashIntoTrafficFlashesTheDamageScreen) {
    struct Case {
        float closing;
        bool flashes;
    } cases[] = {{2, false}, {25, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closing);
        Open();
        DamageScreen* screen = world().FindObjectsOfType<DamageScreen>(true).front();
        std::vector<NPC*> traffic = race->env->cars->gameObject().GetComponentsInChildren<NPC>();
        ASSERT_FALSE(traffic.empty());
        NPC& npc = *traffic.front();
        // Headless nothing is drawn; the chase camera would see the car it is about to hit.
        if (npc.renderer) npc.renderer->SetVisible(true);
        const Vector3 at = npc.transform().position();
        const Platform::CurveSample s = race->track->GetProjectionSample(at);
        RaceCar& me = *race->me;
        const Vector3 v = npc.body ? npc.body->velocity() : Vector3(0);
        me.motor->body->SetPosition(at - s.tangent * 5.0f + Vector3(0, 0.3f, 0));
        me.motor->body->SetVelocity(v + s.tangent * c.closing);
        me.Align(s.tangent, s.up);
        float brightest = 0;
        for (int i = 0; i < 30; ++i) {
            Step();
            brightest = std::max(brightest, screen->a);
        }
        EXPECT_EQ(brightest > 0, c.flashes) << brightest;
    }
}

}  // namespace
