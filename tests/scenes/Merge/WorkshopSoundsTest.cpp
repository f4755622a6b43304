// The assembled workshop sounds its moments: the player's gestures through the pointer start
// the merge chime, the sell-back, the locked cell's thud and the button click, each once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/GameAudio.h"
#include "economy/Value.h"
#include "economy/Wallet.h"
#include "merge/CellLock.h"
#include "merge/CostButton.h"
#include "merge/MergeSystem.h"
#include "merge/Recycler.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/World.h"
#include "save/SaveSystem.h"
#include "scenes/Scenes.h"
#include "services/Consent.h"
#include "tests/audio/SoundLog.h"
#include "tests/scenes/Merge/WorkshopScene.h"
#include "world/SceneNames.h"

using namespace Racer;
using namespace Platform;

namespace {

// Past the first chapter, so selling is open.
class WorkshopSoundsTest : public Testing::WorkshopScene {
protected:
    // The grid can only be looked up once Open has built the workshop, and Open needs the saved
    // game that the base SetUp writes.
    void SetUp() override {
        WorkshopScene::SetUp();
        Open();
        grid = world.FindObjectOfType<MergeSystem>();
    }
    Vector2 OnScreen(const Vector3& p) const {
        const Vector3 s = grid->mergeCam->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    void Drag(const Vector3& from, const Vector3& to) {
        // The drag starts on the next frame, and the eight steps leave time for the drop to be
        // handled before the caller checks anything.
        Input::Play(InputScript().Drag(world.time().frameCount + 1, OnScreen(from), OnScreen(to), 4));
        Steps(8);
    }
    void Tap(Vector2 at) {
        Input::Play(InputScript().Tap(world.time().frameCount + 1, at.x, at.y));
        Steps(4);
    }
    // The sounds started by `act`, checked against the one it should start.
    void ExpectOnly(const char* what, Sound expected, const std::function<void()>& act) {
        // Clearing the log first drops whatever sounded earlier, such as during opening. The
        // action must step the world itself, since nothing is stepped between it and the checks.
        // Each listed sound must have started exactly once if expected and not at all otherwise; a
        // sound missing from the list goes unnoticed.
        SCOPED_TRACE(what);
        log.Clear();
        act();
        for (Sound s : {Sound::Tap, Sound::MergeChime, Sound::Sell, Sound::Locked, Sound::Mount})
            EXPECT_EQ(log.started(s), s == expected ? 1 : 0) << GameAudio::Get().clip(s)->name;
    }

    // Declared after the base class's world, so it is built after that world and destroyed before
    // it.
    Testing::SoundLog log{world};
    MergeSystem* grid = nullptr;
};

TEST_F(WorkshopSoundsTest, GesturesStartTheirSounds) {
    ASSERT_NE(grid, nullptr);
    std::vector<MergeCell*> open;
    for (MergeCell* c : grid->Cells())
        if (c->cost.isFree()) open.push_back(c);
    // Two free cells hold the pair to merge and the third holds the blueprint to sell.
    ASSERT_GE(open.size(), 3u);
    ASSERT_GE(grid->locks.size(), 2u);
    MergeData d = grid->Dump();
    // Item k of the dump belongs to cell k of the grid. Every cell is emptied first, so the board
    // holds just two equal engines, which can merge, and one wheels blueprint.
    for (size_t k = 0; k < d.items.size(); ++k) {
        d.items[k].reset();
        if (grid->Cells()[k] == open[0] || grid->Cells()[k] == open[1])
            d.items[k] = BlueprintData(UpgradeType::Engine, 3);
        if (grid->Cells()[k] == open[2]) d.items[k] = BlueprintData(UpgradeType::Wheels, 1);
    }
    grid->Store(d);
    Steps(2);

    ExpectOnly("a merge chimes", Sound::MergeChime,
               [&] { Drag(open[0]->transform().position(), open[1]->transform().position()); });
    ASSERT_EQ(open[0]->Item(), nullptr) << "the blueprints merged";

    auto* recycler = world.FindObjectOfType<Recycler>();
    ASSERT_NE(recycler, nullptr);
    const float before = Wallet::money();
    ExpectOnly("a sale rings", Sound::Sell,
               [&] { Drag(open[2]->transform().position(), recycler->transform().position()); });
    EXPECT_GT(Wallet::money(), before) << "it was sold";

    // The second lock is the one tapped, hence the check above for at least two.
    CellLock* behind = grid->locks[1].get();
    ExpectOnly("a lock that cannot open thuds", Sound::Locked, [&] { Tap(OnScreen(behind->transform().position())); });

    // With this much money the price cannot be what stops the purchase.
    Wallet::instance()->Store(Value(1e9f));
    Steps(2);
    CostButton* buy = nullptr;
    for (CostButton* b : world.FindObjectsOfType<CostButton>())
        if (b->gameObject().name == "BuyParts") buy = b;
    ASSERT_NE(buy, nullptr);
    // The hit box is read directly below, so it is built first.
    buy->Build();
    // Occupied cells are all cells less the empty ones; a bought part must raise this by one.
    const int blueprints = int(grid->Cells().size() - grid->EmptyCells().size());
    // The hit box is measured from the middle of the screen, so half the screen size is added: a
    // box from (-50, -20) sized (100, 40) is tapped at the exact centre.
    ExpectOnly("a shop button clicks", Sound::Tap,
               [&] { Tap(Screen::size() * 0.5f + buy->hitBox.min() + buy->hitBox.size() * 0.5f); });
    EXPECT_EQ(int(grid->Cells().size() - grid->EmptyCells().size()), blueprints + 1) << "it bought a part";
}

}  // namespace
