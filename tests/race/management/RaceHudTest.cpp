/*
 * Checks what the player sees and presses while driving: rank badge, speedometer, damage flash and
 * the nitro stock. The displays are fed by writing car or component state directly and stepping
 * frames, so no race has to be started. The booster tests share a small fixture that puts a
 * tracker on top of the built race, with the can count passing through the saved preferences.
 */
#include <cmath>
#include <string>
#include <vector>

#include "RaceFlowFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "race/management/BoosterTracker.h"
#include "race/management/DamageScreen.h"
#include "race/management/Nitro.h"
#include "race/management/speedOMeter.h"
#include "race/simulation/Motor.h"

using namespace Racer;

namespace {

using RaceHudTest = RaceFlowFixture;

// The rank badge changes only beyond a 0.2-unit dead band, at the half-second rank checks.
TEST_F(RaceHudTest, TheRankBadgeIgnoresSmallLeads) {
    BuildRace();
    header->Setup(*spline);
    struct Row {
        float lead;  // opponent minus player
        int rank;
        const char* text;
    };
    // Rank and text are set together, because the first row expects no change and would otherwise
    // compare against an unknown badge.
    header->_rank = 1;
    header->rank->text = "1<size=40>ST</size>";
    // The order matters, as each row starts from the rank the previous one left. A lead of 0.1
    // keeps 1 and -0.1 keeps 2, so the same small gap shows a different rank depending on what
    // came before.
    const std::vector<Row> rows = {
        {0.1f, 1, "1<size=40>ST</size>"},
        {0.3f, 2, "2<size=40>ND</size>"},
        {-0.1f, 2, "2<size=40>ND</size>"},
        {-0.3f, 1, "1<size=40>ST</size>"},
    };
    for (const Row& r : rows) {
        me->sample.distance = 50;
        opponent->sample.distance = 50 + r.lead;
        // 30 frames of 0.02 s make 0.6 s, long enough to include a rank check. Refresh is called
        // by hand after each step.
        for (int i = 0; i < 30; ++i) world.Step(0.02f), header->Refresh();
        EXPECT_EQ(header->_rank, r.rank) << r.lead;
        EXPECT_EQ(header->rank->text, r.text) << r.lead;
    }
    // The player's distance is still 50; progress counts 3 units more, hence 53.
    EXPECT_NEAR(header->Progress(), 53 / RacingLength(), 1e-5f);
}

TEST_F(RaceHudTest, TheSpeedometerSettlesAtTheShownSpeed) {
    auto* go = world.CreateObject("Meter");
    me = Car("Me", nullptr);
    auto* meter = go->AddComponent<speedOMeter>();
    meter->vehicle = me;
    meter->text = Ui<Platform::UI::Text>("Number", &go->transform());
    me->Speed = 100;
    // About 6.7 s of frames, so that the smoothed number has settled. The two readings fit a
    // factor near 1.675, and the larger one also shows the thousands separator.
    for (int i = 0; i < 200; ++i) world.Step(1.0f / 30);
    EXPECT_EQ(meter->text->text, "167");
    me->Speed = 1000;
    for (int i = 0; i < 200; ++i) world.Step(1.0f / 30);
    EXPECT_EQ(meter->text->text, "1,675");
}

TEST_F(RaceHudTest, ADamageFlashFadesOutInHalfASecond) {
    auto* go = world.CreateObject("Damage");
    // The image goes on first: the damage screen is given no reference to it and works on the one
    // beside it.
    auto* image = go->AddComponent<Platform::UI::Image>();
    auto* damage = go->AddComponent<DamageScreen>();
    EXPECT_FLOAT_EQ(image->color.a, 0);
    damage->Damage(1);
    EXPECT_FLOAT_EQ(damage->a, 1);
    // The flash ends by disabling its own component, which stops the loop. The cap of 200 frames
    // keeps a flash that does not end from hanging the test.
    int frames = 0;
    while (damage->enabled() && frames < 200) world.Step(1.0f / 60), ++frames;
    EXPECT_NEAR(frames / 60.0f, 0.5f, 0.05f);
    EXPECT_FALSE(image->enabled());
}

// Adds a booster tracker to the built race. The stock has to be saved before the tracker becomes
// active, since that is where it takes its count from.
class BoosterTest : public RaceFlowFixture {
protected:
    void Make(int stock) {
        // A negative stock writes nothing, so the tracker meets whatever is saved: no entry for a
        // new player, or the count an earlier tracker left.
        if (stock >= 0) Platform::PlayerPrefs::SetInt(BoosterTracker::countKey, stock);
        BuildRace();
        auto* go = world.CreateObject("Boosters");
        go->SetActive(false);
        tracker = go->AddComponent<BoosterTracker>();
        tracker->car = me;
        tracker->button = Ui<TapButton>("Nitro", &go->transform());
        tracker->counter = Ui<Platform::UI::Text>("Count", &go->transform());
        tracker->forfeitButton = Ui<TapButton>("Forfeit", &go->transform());
        go->SetActive(true);
    }
    BoosterTracker* tracker = nullptr;
};

TEST_F(BoosterTest, ANewPlayerHasOneCanAndABurnUsesOneCanAtATime) {
    MakeManager(false);
    Make(-1);
    EXPECT_EQ(tracker->count(), 1);
    EXPECT_EQ(tracker->counter->text, "1");
    tracker->SetCount(2);
    // 0.05 lies under the 0.1 limit that counts as burning, so the next press is accepted and adds
    // to the rest: 0.05 + 3 = 3.05.
    me->SetNo2(0.05f);
    tracker->AddNO2(3);
    EXPECT_EQ(tracker->count(), 1);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(BoosterTracker::countKey), 1);
    EXPECT_FLOAT_EQ(tracker->limit, 2.5f);
    EXPECT_FLOAT_EQ(me->no2(), 3.05f);
    tracker->AddNO2(3);  // burning above 0.1: nothing
    EXPECT_EQ(tracker->count(), 1);
    EXPECT_FLOAT_EQ(me->no2(), 3.05f);
    // While it burns the race's target time scale dips to about 0.75 and climbs back.
    world.Step(0.02f);
    // With a limit of 2.5 the divisor is 10: 3.05 left would give 0.695, and 1 left gives 0.9, so
    // the target rises to 1 as the nitro runs out.
    EXPECT_NEAR(RaceSystem::timeScale().speed, 1 - me->no2() / (4 * 2.5f), 1e-5f);
}

// An empty stock: the press freezes the race and offers an advert; its reward is one can.
TEST_F(BoosterTest, AnEmptyStockOffersACanForAnAdvert) {
    MakeManager(false);
    Make(0);
    EXPECT_EQ(tracker->count(), 0);
    tracker->AddNO2(3);
    EXPECT_FLOAT_EQ(RaceSystem::timeScale().speed, 0.1f);
    // The can does not arrive within the press itself; the frames stepped next bring the reward,
    // even though the disabled manager grants the advert.
    EXPECT_EQ(tracker->count(), 0);
    StepFor(0.2f);
    EXPECT_EQ(tracker->count(), 1);
    EXPECT_FLOAT_EQ(me->no2(), 0);  // not burnt by itself
    EXPECT_FLOAT_EQ(RaceSystem::timeScale().speed, 1);
    EXPECT_FLOAT_EQ(RaceSystem::timeScale().acceleration, 0.025f);
    EXPECT_FALSE(tracker->preparing);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(BoosterTracker::countKey), 1);
}

// The stock is kept between races under "Nitro.count".
TEST_F(BoosterTest, TheStockIsKeptBetweenRaces) {
    MakeManager(false);
    Make(3);
    tracker->AddCan();
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(BoosterTracker::countKey), 4);
    Platform::Destroy(&tracker->gameObject());
    // One frame lets the destruction take effect before the next tracker reads the saved 4.
    world.Step(0.02f);
    Make(-1);
    EXPECT_EQ(tracker->count(), 4);
}

// The nitro button: before the start only the advert offer enables it; running with cans it is
// enabled; while a burn is on it is not.
TEST_F(BoosterTest, TheNitroButtonFollowsTheStockAndTheBurn) {
    MakeManager(false);
    Make(2);
    world.Step(0.02f);
    EXPECT_TRUE(tracker->button->isDisabled());
    me->running = true;
    world.Step(0.02f);
    EXPECT_FALSE(tracker->button->isDisabled());
    me->SetNo2(2);
    world.Step(0.02f);
    EXPECT_TRUE(tracker->button->isDisabled());
}

// A can on the track counts only for the player's car, once.
TEST_F(BoosterTest, ANitroCanIsCollectedByThePlayerOnly) {
    MakeManager(false);
    Make(1);
    // Builds a collider with a Motor beside it that points at the given car, which is how the can
    // learns whose car touched it.
    auto motorFor = [&](RaceCar* car) {
        auto* go = world.CreateObject("Motor");
        auto* motor = go->AddComponent<Motor>();
        motor->car = car;
        return go->AddComponent<Platform::SphereCollider>();
    };
    auto* can = world.CreateObject("Can")->AddComponent<Nitro>();
    can->tracker = tracker;
    Platform::LogCapture log;
    can->OnTriggerEnter(*motorFor(opponent));
    EXPECT_EQ(tracker->count(), 1);
    // The line is logged for the opponent's touch too, so it does not prove that a can was
    // collected.
    EXPECT_TRUE(log.ContainsExactly("NITRO!"));
    can->OnTriggerEnter(*motorFor(me));
    EXPECT_EQ(tracker->count(), 2);
    EXPECT_EQ(can->transform().parent(), &me->transform());
    can->OnTriggerEnter(*motorFor(me));
    EXPECT_EQ(tracker->count(), 2);
    // A Ref turns false once its object is destroyed, so it can be tested after the can is gone,
    // where the raw pointer could not.
    Platform::Ref<Nitro> gone = can;
    StepFor(0.5f);
    EXPECT_FALSE(gone);
}

}  // namespace
