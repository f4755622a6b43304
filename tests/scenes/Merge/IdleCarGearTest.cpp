// The workshop's idle car with its running gear, built as the player meets it: its wheels turn
// by the car's speed, its exhaust follows the boost, mounting wheels suspends the car at their
// radius with the wheels on the road, and a part's moving members run only while it is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "economy/Car.h"
#include "economy/Driver.h"
#include "merge/Configs.h"
#include "merge/Mount.h"
#include "merge/Part.h"
#include "merge/UpgradeSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "race/management/RaceSelect.h"
#include "race/simulation/Engine.h"
#include "race/simulation/Follower.h"
#include "race/simulation/Horse.h"
#include "race/simulation/WheelManager.h"
#include "scenes/Merge/IdleCarTemplate.h"
#include "tests/scenes/Merge/WorkshopScene.h"
#include "world/HorseGait.h"
#include "world/Rotate.h"

using namespace Racer;
using namespace Platform;

namespace {

constexpr float kDt = 1.0f / 30;

class IdleCarGearTest : public Testing::WorkshopScene {
protected:
    // The workshop with the car mounted at `tier` in every kind.
    void OpenWith(int tier) {
        const std::string t = std::to_string(tier);
        PlayerPrefs::SetString("UpgradeSystem.status",
                               "{\"engine\":" + t + ",\"wheels\":" + t + ",\"body\":" + t + "}");
        Open();
        car = world.FindObjectOfType<Car>();
        ASSERT_NE(car, nullptr);
        upgrades = car->GetComponent<UpgradeSystem>();
        ASSERT_NE(upgrades, nullptr);
    }
    template <class T>
    T* Mounted(UpgradeType type) const {
        for (const auto& m : upgrades->Mounts())
            if (m && m->Type() == type) return dynamic_cast<T*>(m->part());
        return nullptr;
    }
    Mount* MountOf(UpgradeType type) const {
        for (const auto& m : upgrades->Mounts())
            if (m && m->Type() == type) return m.get();
        return nullptr;
    }

    Car* car = nullptr;
    UpgradeSystem* upgrades = nullptr;
};

TEST_F(IdleCarGearTest, WheelsTurnByTheCarsSpeedAndTheExhaustByItsBoost) {
    OpenWith(5);
    auto* wheels = Mounted<WheelManager>(UpgradeType::Wheels);
    auto* engine = Mounted<Engine>(UpgradeType::Engine);
    ASSERT_NE(wheels, nullptr);
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->exhaust);
    // Cruising, then under a heavy tap boost: the turn per frame follows the speed each time.
    struct Row {
        const char* what;
        float boost;
    };
    std::vector<float> turns;
    for (const Row& row : {Row{"cruising", 0}, Row{"boosted", 60}}) {
        SCOPED_TRACE(row.what);
        if (row.boost > 0) car->SetBoost(row.boost);
        Steps(6);
        std::vector<Quaternion> before;
        for (Wheel* w : wheels->All()) {
            ASSERT_NE(w, nullptr);
            before.push_back(w->transform().localRotation);
        }
        Steps(1);
        const float expected =
            WheelManager::SpinAngle(kDt, car->Speed, car->Displacement.z, wheels->frontRadius, wheels->rearRadius);
        ASSERT_GT(expected, 1);
        ASSERT_LT(expected, 170);  // one frame's turn reads unambiguously from the rotations
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(Math3D::Angle(before[i], wheels->All()[i]->transform().localRotation), expected, 0.05f)
                << "wheel " << i;
        turns.push_back(expected);
        // The exhaust is scaled from its authored values by this frame's boost.
        const float e = 0.5f * car->Boost * engine->emissionMultiplier;
        EXPECT_NEAR(engine->exhaust->emission.rateOverTime.min, engine->rotm.min + e, 1e-3f);
        EXPECT_NEAR(engine->exhaust->main.startSpeed.max,
                    engine->speed.max + 0.5f * car->Boost * engine->speedMultiplier, 1e-3f);
    }
    EXPECT_GT(turns[1], turns[0] * 1.5f);
}

// Mounting wheels suspends the car at their radius: the root rides at the rear radius, the body
// lifts by the design's elevation, and the tyres stand on the road whatever their size.
TEST_F(IdleCarGearTest, MountedWheelsSuspendTheCarWithTheTyresOnTheRoad) {
    for (int tier : {1, 6, 12}) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        OpenWith(tier);
        Steps(90);  // past the suspension's settling and the frame's easing
        auto* wheels = Mounted<WheelManager>(UpgradeType::Wheels);
        ASSERT_NE(wheels, nullptr);
        const float r = wheels->rearRadius;
        EXPECT_NEAR(car->transform().position().y, r, 0.01f);
        EXPECT_NEAR(car->elevation, 2 * std::clamp((wheels->frontRadius + r) * 0.5f - 0.34f, 0.0f, 1.0f), 1e-5f);
        EXPECT_NEAR(car->slope, 0, 1e-4f);  // the same radius front and rear
        for (Wheel* w : wheels->All()) {
            ASSERT_NE(w, nullptr);
            EXPECT_NEAR(w->position().y - w->radius, 0, 0.03f);
        }
        // The body frame rides at the elevation over the root, give or take the bob of a frame.
        EXPECT_NEAR(car->frame->localPosition.y, car->elevation, 0.05f);
    }
}

TEST_F(IdleCarGearTest, UnequalWheelsPitchTheCarBySuspend) {
    OpenWith(4);
    auto* wheels = Mounted<WheelManager>(UpgradeType::Wheels);
    ASSERT_NE(wheels, nullptr);
    wheels->frontRadius = 0.3f;
    wheels->rearRadius = 0.6f;
    wheels->OnApply(car);
    EXPECT_NEAR(car->slope, std::asin(0.1f) * 57.29578f, 1e-3f);  // about 5.74 degrees
    EXPECT_NEAR(car->elevation, 2 * 0.11f, 1e-5f);
    Steps(30);
    EXPECT_NEAR(car->transform().position().y, 0.6f, 0.01f);
}

// The opponent's parked car, made as the race selection makes it, stands on its wheels too: its
// mounts take the same running parts, so mounting its wheels suspends it like the idle car.
TEST_F(IdleCarGearTest, TheOpponentsParkedCarStandsOnItsWheels) {
    OpenWith(2);
    auto* select = world.FindObjectOfType<RaceSelect>();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->opponentPrefab);
    for (int tier : {1, 12}) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        GameObject* go = world.Instantiate(select->opponentPrefab, nullptr);
        ASSERT_NE(go, nullptr);
        go->transform().SetPosition({20, 0, 0});
        auto* theirs = go->GetComponent<UpgradeSystem>();
        ASSERT_NE(theirs, nullptr);
        theirs->Setup({tier, tier, tier});
        Steps(30);
        auto* wheels = go->GetComponentInChildren<WheelManager>();
        ASSERT_NE(wheels, nullptr);
        for (Wheel* w : wheels->All()) {
            ASSERT_NE(w, nullptr);
            EXPECT_NEAR(w->position().y - w->radius, 0, 0.03f);
        }
        Destroy(go);
        Steps(1);
    }
}

// The engine's blower rotor is a moving member: still on a part lying loose, turning once the
// part is mounted, still again when the part comes off.
TEST_F(IdleCarGearTest, MovingMembersRunOnlyWhileTheirPartIsOn) {
    OpenWith(3);
    Part* part = nullptr;
    ASSERT_TRUE(Configs::Get(UpgradeType::Engine)->GetPart(6, part));
    auto* rotor = part->gameObject().GetComponentInChildren<Rotate>(true);
    ASSERT_NE(rotor, nullptr);
    auto turnOverSteps = [&] {
        const Quaternion before = rotor->transform().localRotation;
        Steps(2);
        return Math3D::Angle(before, rotor->transform().localRotation);
    };
    struct Row {
        const char* what;
        std::function<void()> act;
        bool turns;
    };
    Mount* mount = MountOf(UpgradeType::Engine);
    ASSERT_NE(mount, nullptr);
    for (const Row& row :
         {Row{"lying loose", [] {}, false}, Row{"mounted", [&] { ASSERT_TRUE(mount->Apply(part, true)); }, true},
          Row{"taken off", [&] { mount->Remove(); }, false}}) {
        SCOPED_TRACE(row.what);
        row.act();
        Steps(1);
        EXPECT_EQ(rotor->enabled(), row.turns);
        EXPECT_EQ(turnOverSteps() > 1, row.turns);
    }
}

// The horse beside the road gallops at the idle car's pace: its gait reads the driver's speed,
// cruising and under a tap boost, and it has the workshop camera's follower to frame it.
TEST_F(IdleCarGearTest, TheHorseKeepsPaceWithTheCar) {
    OpenWith(2);
    auto* horse = world.FindObjectOfType<Horse>();
    ASSERT_NE(horse, nullptr);
    ASSERT_TRUE(horse->animator);
    EXPECT_EQ(horse->driver.get(), car->driver.get());
    ASSERT_TRUE(horse->f);
    EXPECT_EQ(&horse->f->gameObject(), &Camera::main()->gameObject());
    HorseGait* gait = horse->animator.get();
    std::vector<float> cadences;
    for (float boost : {0.0f, 40.0f}) {
        SCOPED_TRACE(boost);
        if (boost > 0) car->SetBoost(boost);
        Steps(4);
        const float before = gait->phase;
        Steps(1);
        EXPECT_NEAR(gait->boost, car->driver->Speed, 0.5f);  // this frame's or the last
        const float advance = std::fmod(gait->phase - before + 1, 1.0f);
        EXPECT_NEAR(advance, HorseGait::Cadence(gait->boost) * kDt, 1e-4f);
        cadences.push_back(advance / kDt);
    }
    EXPECT_GT(cadences[1], cadences[0]);
}

}  // namespace
