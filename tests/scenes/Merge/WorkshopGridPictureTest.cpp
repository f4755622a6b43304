// The grid is drawn by a camera of its own that sees only the grid's layer: every blueprint in a
// cell, whether restored, merged or bought, must be on that layer with everything it is made of,
// or the player sees empty cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Value.h"
#include "economy/Wallet.h"
#include "merge/CostButton.h"
#include "merge/MergeSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "tests/scenes/Merge/WorkshopScene.h"
#include "utility/physics/LayerExtensions.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

// The objects under `t` (itself included) that the grid camera would leave out.
void Unseen(Transform& t, int mask, std::vector<std::string>& out) {
    if (!Utility::Layers::Contains(mask, t.gameObject().layer)) out.push_back(t.gameObject().name);
    for (Transform* c : t.children()) Unseen(*c, mask, out);
}

using WorkshopGridPictureTest = Testing::WorkshopScene;

TEST_F(WorkshopGridPictureTest, RestoredMergedAndBoughtBlueprintsAreSeenByTheGridCamera) {
    Open();
    MergeSystem* grid = world.FindObjectOfType<MergeSystem>();
    ASSERT_TRUE(grid && grid->mergeCam);
    const int mask = grid->mergeCam->cullingMask;

    std::vector<MergeCell*> open;
    for (MergeCell* c : grid->Cells())
        if (c->cost.isFree()) open.push_back(c);
    ASSERT_GE(open.size(), 3u);
    MergeData d = grid->Dump();
    for (size_t k = 0; k < d.items.size(); ++k) {
        d.items[k].reset();
        if (grid->Cells()[k] == open[0] || grid->Cells()[k] == open[1])
            d.items[k] = BlueprintData(UpgradeType::Engine, 2);
    }
    grid->Store(d);
    Steps(2);

    // Merge the two by dragging one onto the other, as the player does.
    auto onScreen = [&](const Vector3& p) {
        const Vector3 s = grid->mergeCam->WorldToScreenPoint(p);
        return Vector2(s.x, s.y);
    };
    Input::Play(InputScript().Drag(world.time().frameCount + 1, onScreen(open[0]->transform().position()),
                                   onScreen(open[1]->transform().position()), 4));
    Steps(8);
    ASSERT_EQ(open[0]->Item(), nullptr) << "the blueprints merged";
    ASSERT_NE(open[1]->Item(), nullptr);

    Wallet::instance()->Store(Value(1e9f));
    CostButton* buy = nullptr;
    for (CostButton* b : world.FindObjectsOfType<CostButton>())
        if (b->gameObject().name == "BuyParts") buy = b;
    ASSERT_NE(buy, nullptr);
    buy->Build();
    Steps(2);
    const Vector2 at = Screen::size() * 0.5f + buy->hitBox.min() + buy->hitBox.size() * 0.5f;
    Input::Play(InputScript().Tap(world.time().frameCount + 1, at.x, at.y));
    Steps(10);

    int blueprints = 0;
    for (MergeCell* c : grid->Cells()) {
        Draggable* item = c->Item();
        if (!item) continue;
        ++blueprints;
        std::vector<std::string> unseen;
        Unseen(item->transform(), mask, unseen);
        EXPECT_TRUE(unseen.empty()) << item->gameObject().name << " has " << unseen.size()
                                    << " objects off the grid's layer";
    }
    EXPECT_EQ(blueprints, 2) << "the merged one and the bought one";
}

}  // namespace
