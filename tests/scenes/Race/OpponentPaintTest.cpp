// The opponent met on the versus panel is the car that races: its body has the same colours in
// the workshop (which the panel's picture films) and on the track.
#include <gtest/gtest.h>

#include <vector>

#include "merge/CarBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "race/management/Opponent.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSelect.h"
#include "race/management/RaceSystem.h"
#include "scenes/Race/RaceScene.h"
#include "tests/scenes/Merge/WorkshopScene.h"

using namespace Racer;

namespace {

// Gives one colour per renderer under the root, repeats included, and skips renderers without a
// material. The colours are copies, so they outlive the objects they came from.
std::vector<Platform::Color> Colours(const Platform::GameObject& root) {
    std::vector<Platform::Color> out;
    for (auto* r : root.GetComponentsInChildren<Platform::MeshRenderer>())
        if (r->sharedMaterial()) out.push_back(r->sharedMaterial()->color());
    return out;
}

class OpponentPaintTest : public Testing::WorkshopScene {};

TEST_F(OpponentPaintTest, TheRaceCarHasTheColoursOfThePanelsPicture) {
    Open();
    RaceSelect* select = world.FindObjectsOfType<RaceSelect>().front();
    // The same tiers go to the panel's rival and to the race record, so both scenes build the same
    // car.
    const UpgradeStatus tiers = UpgradeStatus::ForLevel(6);
    User user("fr", "Rival");
    user.status = tiers;
    select->AddOpponent(user);
    Steps(2);
    ASSERT_TRUE(select->opponent);
    Platform::GameObject* body = nullptr;
    for (auto* t : select->opponent->gameObject().GetComponentsInChildren<Platform::Transform>())
        if (t->gameObject().name == "Body Mount") body = &t->gameObject();
    ASSERT_NE(body, nullptr);
    const std::vector<Platform::Color> panel = Colours(*body);
    ASSERT_FALSE(panel.empty());

    // Declared outside the block because the race world ends with it, while the colours are
    // compared afterwards.
    std::vector<Platform::Color> track;
    {
        Platform::World race;
        race.AddScene(SceneNames::Merge, [] {});
        race.AddScene(SceneNames::Race, [] { Scenes::BuildRace(3); });
        // The race scene reads this record, so it is filled before the scene loads.
        RaceData& data = RaceData::Current();
        data.myStatus = UpgradeStatus(3, 3, 3);
        data.opponentStatus = tiers;
        data.level = 6;
        data.income = 5;
        data.speedFactor = 1;
        race.LoadSceneNow(race.SceneIndex(SceneNames::Race));
        for (int i = 0; i < 10; ++i) race.Step(1.0f / 30);
        RaceSystem* system = race.Find("Race System")->GetComponent<RaceSystem>();
        CarBuilder* builder = system->opponentBuilders[0].get();
        ASSERT_TRUE(builder && builder->body);
        track = Colours(builder->body->gameObject());
    }
    ASSERT_FALSE(track.empty());
    // Every panel colour is compared with every track colour, so the two bodies may differ in
    // their number of renderers, but each must be a single colour throughout. Two panel and three
    // track colours make six pairs. Alpha is not compared.
    for (const Platform::Color& c : panel)
        for (const Platform::Color& t : track) {
            EXPECT_FLOAT_EQ(c.r, t.r);
            EXPECT_FLOAT_EQ(c.g, t.g);
            EXPECT_FLOAT_EQ(c.b, t.b);
        }
}

}  // namespace
