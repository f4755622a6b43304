/*
 * Checks a single mount on the car, the builder that turns three mounts into driving figures, and
 * the parts and labels that show them. MakeMount builds the small object tree a mount needs, and
 * the tests then call the component directly and step the world where removal or animation takes
 * time. A mount's tier, its part and the models under its container have to agree after each
 * change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "merge/CarBuilder.h"
#include "merge/CarStats.h"
#include "merge/ICarSetup.h"
#include "merge/Kinetic.h"
#include "merge/Mount.h"
#include "platform/render/TextMesh.h"
#include "tests/merge/MergeFixture.h"

using namespace Racer;

class MountTest : public MergeFixture {
protected:
    // Builds car, mount and container as a parent chain, creating a car if none is given. The
    // three mounts of one builder are made with the same car.
    Mount* MakeMount(UpgradeType type, int tier, Platform::GameObject* car = nullptr) {
        if (!car) car = world().CreateObject("Car");
        Platform::GameObject* go = world().CreateObject(Name(type), &car->transform());
        // The layer is set on the mount before its part exists, so tests can check that a new part
        // takes it over.
        go->layer = 9;
        auto* m = go->AddComponent<Mount>();
        m->config = Configs::instance() ? (type == UpgradeType::Engine   ? Configs::instance()->engine
                                           : type == UpgradeType::Wheels ? Configs::instance()->wheels
                                                                         : Configs::instance()->body)
                                        : nullptr;
        m->container = &world().CreateObject("Container", &go->transform())->transform();
        // Comes last because building the part needs both the catalogue and the container.
        m->Setup(tier);
        return m;
    }
};

// Apply answers with an outcome or, when it refuses, with nothing. Equal tiers give Apply and one
// tier more, 3 on 3 becoming 4; other tiers give Swap, where the dropped tier is mounted and the
// earlier one returns as surplus, so 2 on 5 mounts 2 and hands back 5.
TEST_F(MountTest, DropMergesEqualTierAndSwapsAnyOther) {
    struct Case {
        const char* what;
        UpgradeType type;
        int mounted, dropped;
        Outcome::Action action;
        int tierAfter;
        int surplusTier;  // 0: none
    };
    for (const Case& c : std::vector<Case>{
             {"equal tiers merge one up", UpgradeType::Engine, 3, 3, Outcome::Action::Apply, 4, 3},
             {"a lower tier replaces a higher", UpgradeType::Engine, 5, 2, Outcome::Action::Swap, 2, 5},
             {"a higher tier replaces a lower", UpgradeType::Body, 2, 6, Outcome::Action::Swap, 6, 2},
             {"an empty mount takes anything", UpgradeType::Wheels, 0, 1, Outcome::Action::Swap, 1, 0},
             {"merging up to the top tier", UpgradeType::Wheels, 11, 11, Outcome::Action::Apply, 12, 11},
         }) {
        SCOPED_TRACE(c.what);
        Mount* m = MakeMount(c.type, c.mounted);
        ASSERT_EQ(m->Tier, c.mounted);
        Blueprint* dropped = Plan(c.type, c.dropped);
        auto outcome = m->Apply(dropped, false);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->action, c.action);
        EXPECT_EQ(m->Tier, c.tierAfter);
        ASSERT_NE(m->part(), nullptr);
        EXPECT_EQ(m->part()->tier, c.tierAfter);
        EXPECT_EQ(m->part()->transform().parent(), m->container.get());
        EXPECT_EQ(m->part()->gameObject().layer, 9);
        Blueprint* surplus = outcome->surplus.get();
        if (c.action == Outcome::Action::Swap) {
            // An empty mount has nothing to give back; its missing surplus counts as tier 0.
            EXPECT_EQ(surplus ? surplus->Tier() : 0, c.surplusTier);
            if (surplus) {
                // The displaced blueprint goes on living, since the caller has to put it
                // somewhere.
                EXPECT_FALSE(surplus->gameObject().destroyPending());
            }
        } else {
            // The dropped blueprint went into the part.
            EXPECT_EQ(surplus, dropped);
            // Destruction is pending at this point and takes effect when the world is stepped, so
            // this is checked before Step.
            EXPECT_TRUE(dropped->gameObject().destroyPending());
        }
        // For a moment the old and the new model share the container. Twenty frames, about 0.67 s,
        // outlast the shrinking.
        Step(20);
        // The old model shrank away; only the new one is under the container.
        EXPECT_EQ(m->container->childCount(), 1);
        EXPECT_TRUE(m->part()->enabled());
    }
}

// Nothing lies above tier 12, so the mount returns no outcome and keeps the very same part object.
TEST_F(MountTest, TopTierOnTopTierIsRefusedAndBothStay) {
    Mount* m = MakeMount(UpgradeType::Body, 12);
    Part* before = m->part();
    Blueprint* top = Plan(UpgradeType::Body, 12);
    EXPECT_FALSE(m->Apply(top, false).has_value());
    EXPECT_EQ(m->Tier, 12);
    EXPECT_EQ(m->part(), before);
    // Gives a pending destruction time to happen; without it a doomed blueprint could still count
    // as alive.
    Step(2);
    EXPECT_TRUE(top->IsAlive());
    EXPECT_EQ(top->Tier(), 12);
}

TEST_F(MountTest, SetupUpgradeDowngradeAndPrice) {
    Mount* m = MakeMount(UpgradeType::Engine, 20);
    EXPECT_EQ(m->Tier, 12);  // limited to the catalogue
    // The price grows in proportion to the tier, and it uses the limited tier 12, not the 20 asked
    // for.
    EXPECT_FLOAT_EQ(m->Price(), Models::BasePrice(UpgradeType::Engine) * 12);
    m->Upgrade();
    EXPECT_EQ(m->Tier, 12);  // nothing above the top
    m->Downgrade();
    EXPECT_EQ(m->Tier, 11);
    m->Setup(1);
    // Downgrading from tier 1 leaves the mount without any part. Setup(0) below reaches the same
    // tier but does mount a model, the one named "No Engine", so code that reads the part must
    // allow for null.
    m->Downgrade();
    EXPECT_EQ(m->Tier, 0);
    EXPECT_EQ(m->part(), nullptr);
    m->Setup(0);
    EXPECT_EQ(m->Tier, 0);
    ASSERT_NE(m->part(), nullptr);
    EXPECT_EQ(m->part()->gameObject().name, "No Engine");
    EXPECT_FLOAT_EQ(m->Power(), 0);
    Step(20);
    // Re-setting a mount never leaves the earlier model under the container.
    EXPECT_EQ(m->container->childCount(), 1);
}

namespace {
// Stands in for the race car and records what the builder hands over. The figures start at -1, a
// value none of the rows expects, so a missing Setup call shows up.
class FakeRaceCar : public Platform::Behaviour, public ICarSetup {
public:
    Part* engine = nullptr;
    Part* wheels = nullptr;
    float speed = -1, handling = -1, constitution = -1;
    void TakeEngine(Part& p) override { engine = &p; }
    void TakeWheels(Part& p) override { wheels = &p; }
    void Setup(float s, float h, float c) override {
        speed = s;
        handling = h;
        constitution = c;
    }
};
}  // namespace

// Build sets each mount to its tier, works out the three figures and passes them, with the engine
// and wheel parts, to the car component on the same object. The expected figures are whole numbers
// after rounding.
TEST_F(MountTest, CarBuilderFormulas) {
    struct Case {
        std::array<int, 3> tiers;
        float turbo, factor;
        int speed, handling, constitution;
    };
    for (const Case& c : std::vector<Case>{
             {{1, 1, 1}, 0, 1, 22, 23, 400},        // 22.25 -> 22; 22.75 -> 23; 20²
             {{5, 3, 2}, 0, 0.92f, 36, 40, 1225},   // 35.765 -> 36; 40.5 -> 40 (halves to even)
             {{12, 12, 12}, 1, 1, 87, 350, 16900},  // 87; 350; 130²
             {{0, 0, 0}, 0, 0.5f, 9, 20, 100},      // 9; 20; 10²
         }) {
        SCOPED_TRACE(c.speed);
        Platform::GameObject* car = world().CreateObject("RaceCar");
        auto* fake = car->AddComponent<FakeRaceCar>();
        auto* builder = car->AddComponent<CarBuilder>();
        // All mounts start at tier 0, so the tiers checked after Build in the first three rows
        // must have been set by it.
        builder->engine = MakeMount(UpgradeType::Engine, 0, car);
        builder->wheels = MakeMount(UpgradeType::Wheels, 0, car);
        builder->body = MakeMount(UpgradeType::Body, 0, car);
        builder->tiers = c.tiers;
        builder->turbo = c.turbo;
        builder->Build(c.factor);
        EXPECT_EQ(builder->engine->Tier, c.tiers[0]);
        EXPECT_EQ(builder->wheels->Tier, c.tiers[1]);
        EXPECT_EQ(builder->body->Tier, c.tiers[2]);
        EXPECT_FLOAT_EQ(fake->speed, static_cast<float>(c.speed));
        EXPECT_FLOAT_EQ(fake->handling, static_cast<float>(c.handling));
        EXPECT_FLOAT_EQ(fake->constitution, static_cast<float>(c.constitution));
        // The car must hold the parts mounted now, not those that were there before Build replaced
        // them.
        EXPECT_EQ(fake->engine, builder->engine->part());
        EXPECT_EQ(fake->wheels, builder->wheels->part());
    }
}

namespace {
// Adds nothing to Kinetic, so a change in its state comes from the part.
class Spinner : public Kinetic {};
}  // namespace

TEST_F(MountTest, PartSwitchesItsDecorationsWithItself) {
    Platform::GameObject* go = world().CreateObject("Part");
    auto* part = go->AddComponent<Part>();
    // The fan is attached after the part was added, so the part cannot rely on a list of
    // decorations gathered at that moment.
    auto* spin = world().CreateObject("Fan", &go->transform())->AddComponent<Spinner>();
    part->SetEnabled(false);
    EXPECT_FALSE(spin->enabled());
    part->SetEnabled(true);
    EXPECT_TRUE(spin->enabled());
    part->SetLayer(7);
    EXPECT_EQ(spin->gameObject().layer, 7);
}

TEST_F(MountTest, CarStatsLabels) {
    Platform::GameObject* go = world().CreateObject("Stats");
    auto* stats = go->AddComponent<CarStats>();
    Platform::TextMesh* labels[3];
    // The loop variable is a reference to the pointer, so the assignment fills the array and not a
    // copy.
    for (auto*& l : labels) {
        l = world().CreateObject("Label", &go->transform())->AddComponent<Platform::TextMesh>();
        l->fontSize = 40;
    }
    stats->engineLabel = labels[0];
    stats->wheelLabel = labels[1];
    stats->bodyLabel = labels[2];
    // The top tier 12 reads "Max" in place of its number, while 0 is shown as an ordinary tier.
    // With a font size of 40 the title line is written at 30.
    stats->UpdateStats(std::array<int, 3>{3, 12, 0});
    EXPECT_EQ(labels[0]->text, "<size=30>Engine</size>\nTier 3");
    EXPECT_EQ(labels[1]->text, "<size=30>Wheels</size>\nMax");
    EXPECT_EQ(labels[2]->text, "<size=30>Body</size>\nTier 0");
    EXPECT_FALSE(Platform::Tweens::IsTweening(&labels[1]->transform()));
    // The body goes from 0 to 1 while engine and wheels repeat their tiers.
    stats->UpdateStats(std::array<int, 3>{3, 12, 1});
    // Only the label whose tier changed punches.
    EXPECT_TRUE(Platform::Tweens::IsTweening(&labels[2]->transform()));
    EXPECT_FALSE(Platform::Tweens::IsTweening(&labels[0]->transform()));
}
