// The end of the workshop's first chapter, as a newcomer meets it: the advert has long loaded
// when the first merge ends the chapter, and the timed rewards (with the free double income)
// come at once rather than after the first race.
#include <gtest/gtest.h>

#include "WorkshopScene.h"
#include "merge/Blueprint.h"
#include "merge/MergeCell.h"
#include "merge/MergeSystem.h"
#include "merge/Upgrade.h"
#include "platform/ads/AdSdk.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Screen.h"
#include "services/DoubleIncomeReward.h"
#include "services/LumenAdsManager.h"
#include "tutorial/Tutorial.h"

using namespace Racer;

namespace {

class FirstChapterEndTest : public Testing::WorkshopScene {
protected:
    void SetUp() override {
        WorkshopScene::SetUp();
        Platform::Screen::SetSize(540, 960);
        Platform::Ads::SetUnattended(true);
        // The merge step: the pair of parts is on the grid, the chapter not yet passed.
        Platform::PlayerPrefs::SetInt(Tutorial::stepKey, 6);
    }
    void TearDown() override {
        Platform::Ads::SetUnattended(false);
        WorkshopScene::TearDown();
    }
};

TEST_F(FirstChapterEndTest, TheMergeThatEndsTheChapterBringsTheTimedRewards) {
    Open();
    ASSERT_EQ(Tutorial::Step, 6);
    for (int i = 0; i < 600 && !LumenAdsManager::IsRewardedAdReady(); ++i) Steps(1);
    ASSERT_TRUE(LumenAdsManager::IsRewardedAdReady()) << "no advert loaded in 20 s";
    Steps(5);
    EXPECT_EQ(world.FindObjectOfType<DoubleIncomeReward>(), nullptr) << "no offer during the first chapter";

    auto* grid = world.FindObjectOfType<MergeSystem>();
    ASSERT_TRUE(grid && grid->upgrades.size() > 1 && grid->upgrades[1]);
    const auto cells = grid->Cells();
    ASSERT_GE(cells.size(), 2u);
    Blueprint *a = nullptr, *b = nullptr;
    ASSERT_TRUE(grid->upgrades[1]->GetBlueprint(1, a) && grid->upgrades[1]->GetBlueprint(1, b));
    for (MergeCell* c : {cells[0], cells[1]}) c->SetEnabled(true);
    cells[0]->Place(a);
    cells[1]->Place(b);
    Draggable* held = nullptr;
    ASSERT_TRUE(cells[1]->Release(held));
    ASSERT_TRUE(cells[0]->Hold(held, false)) << "the pair merges";
    EXPECT_EQ(Tutorial::Step, 7);

    Steps(3);
    EXPECT_NE(world.FindObjectOfType<DoubleIncomeReward>(), nullptr)
        << "the double income is offered as soon as the chapter is passed";
}

}  // namespace
