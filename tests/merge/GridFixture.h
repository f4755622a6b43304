#pragma once
// A headless workshop: the pointer and touch dispatch, a wallet and the tutorial (past its
// chapters unless a test says otherwise), a 3 x 2 grid of cells under a camera looking straight
// down, the car's drop area with three mounts beside the grid and the recycler. Drags go
// through the input layer, so the grid picks through its own camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Wallet.h"
#include "merge/CellLock.h"
#include "merge/CostButton.h"
#include "merge/Hint.h"
#include "merge/MergeSystem.h"
#include "merge/Mount.h"
#include "merge/Recycler.h"
#include "merge/UpgradeDelegate.h"
#include "merge/UpgradeSystem.h"
#include "merge/models/PartModels.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/WorkshopServices.h"
#include "tests/merge/MergeFixture.h"
#include "tutorial/Tutorial.h"
#include "ui/MobileInput.h"
#include "ui/TouchProvider.h"

using namespace Racer;

// An advert manager whose adverts succeed, fail or are not ready, as the test says.
class FakeAds : public Platform::Behaviour, public IRewardedAds {
public:
    bool ready = true;
    bool succeed = true;
    std::vector<std::string> shown;
    // Runs while the advert plays (income arriving meanwhile).
    std::function<void()> during;
    bool IsRewardedAdReady() const override { return ready; }
    void ShowRewardedAd(const std::string& placement, std::function<void()> ok, std::function<void()> fail) override {
        // An advert that is not ready calls neither callback and leaves no entry in `shown`.
        // Otherwise `during` runs to its end before the single callback, so whatever it earns is
        // already there when the reward or the failure arrives.
        if (!ready) return;
        shown.push_back(placement);
        if (during) during();
        (succeed ? ok : fail)();
    }
};

class FakeAnalytics : public Platform::Behaviour, public IAnalytics {
public:
    std::vector<std::pair<std::string, AnalyticsArgs>> events;
    void SendEvent(const std::string& name, const AnalyticsArgs& args) override { events.emplace_back(name, args); }
};

class FakeSaver : public Platform::Behaviour, public ISaver {
public:
    int saves = 0;
    // Runs at each save, to look at what would be written.
    std::function<void()> onSave;
    void SaveData() override {
        ++saves;
        // The count goes up first, so the hook sees a number that includes the save in progress.
        if (onSave) onSave();
    }
};

class GridFixture : public MergeFixture {
protected:
    static constexpr int kCells = 6;

    void SetUp() override {
        // The base goes first: everything below needs its world and the configs.
        MergeFixture::SetUp();
        world().CreateObject("Input")->AddComponent<MobileInput>();
        Platform::GameObject* canvas = world().CreateObject("Canvas");
        canvas->AddComponent<Platform::UI::RectTransform>();
        canvas->AddComponent<Platform::UI::Canvas>();
        canvas->AddComponent<TouchProvider>();
        wallet = world().CreateObject("Wallet")->AddComponent<Wallet>();
        tutorial = world().CreateObject("Tutorial")->AddComponent<Tutorial>();
        tutorial->SetStep(13);
        Platform::GameObject* services = world().CreateObject("Services");
        ads = services->AddComponent<FakeAds>();
        analytics = services->AddComponent<FakeAnalytics>();
        saver = services->AddComponent<FakeSaver>();
        // Adverts and analytics are reached through this shared registry, while the saver is
        // handed straight to the grid below. The pointers are set anew for each test because the
        // services belong to that test's world.
        WorkshopServices::Current().ads = ads;
        WorkshopServices::Current().analytics = analytics;

        Platform::GameObject* camGo = world().CreateObject("Merge Camera");
        camGo->transform().SetPosition({0, 10, 0});
        camGo->transform().SetEulerAngles({90, 0, 0});
        camera = camGo->AddComponent<Platform::Camera>();

        // The car is built before the grid, which takes `car` as its upgrader.
        BuildCar();
        Platform::GameObject* gridGo = world().CreateObject("Grid");
        grid = gridGo->AddComponent<MergeSystem>();
        grid->mergeCam = camera;
        grid->saver = saver;
        grid->upgrader = car;
        grid->upgrades = {Configs::instance()->engine, Configs::instance()->wheels, Configs::instance()->body};
        grid->offset = 0.5f;
        Platform::GameObject* workspace = world().CreateObject("Workspace", &gridGo->transform());
        grid->workspace = &workspace->transform();
        for (int k = 0; k < kCells; ++k) {
            Platform::GameObject* c = world().CreateObject("Cell " + std::to_string(k), &workspace->transform());
            c->transform().SetPosition(CellPosition(k));
            c->AddComponent<Platform::BoxCollider>()->SetSize(Platform::Vector3(1, 0.2f, 1));
            auto* cell = c->AddComponent<MergeCell>();
            cell->cost = Cost::Gratis();
            cell->lockPrefab = LockTemplate();
        }
        Platform::GameObject* r = world().CreateObject("Recycler");
        r->transform().SetPosition({3, 0, 0});
        r->AddComponent<Platform::BoxCollider>()->SetSize(Platform::Vector3(1, 0.2f, 1));
        recycler = r->AddComponent<Recycler>();
        recycler->merger = grid;
    }
    // Cells are 1.2 apart and their colliders 1 wide, which leaves a gap of 0.2. Indices run left
    // to right, the far row first: k = 4 gives 4 % 3 = 1, so x = 0, and z = -0.6 because 4 is not
    // below 3.
    static Platform::Vector3 CellPosition(int k) { return {-1.2f + 1.2f * (k % 3), 0, k < 3 ? 0.6f : -0.6f}; }
    // The template is a function, so each call makes a new lock with its own collider and price
    // label, and no two cells share one.
    static Platform::Template LockTemplate() {
        return [] {
            Platform::GameObject* go = Platform::GameObject::Create("Lock");
            go->AddComponent<Platform::BoxCollider>()->SetSize(Platform::Vector3(1, 1, 1));
            auto* lock = go->AddComponent<CellLock>();
            Platform::GameObject* label = Platform::GameObject::Create("Price", &go->transform());
            lock->costLabel = label->AddComponent<Platform::TextMesh>();
            return go;
        };
    }

    void BuildCar() {
        Platform::GameObject* carGo = world().CreateObject("Car");
        carGo->transform().SetPosition({0, 0, 3});
        carGo->AddComponent<Platform::BoxCollider>()->SetSize(Platform::Vector3(3, 0.5f, 1.5f));
        upgrades = carGo->AddComponent<UpgradeSystem>();
        // Engine, wheels, body is also the order of the tier arrays in the tests: {0, 1, 0} is a
        // car with only wheels of tier 1.
        for (UpgradeType t : {UpgradeType::Engine, UpgradeType::Wheels, UpgradeType::Body}) {
            Platform::GameObject* m = world().CreateObject(Name(t), &carGo->transform());
            auto* mount = m->AddComponent<Mount>();
            mount->config = t == UpgradeType::Engine   ? Configs::instance()->engine
                            : t == UpgradeType::Wheels ? Configs::instance()->wheels
                                                       : Configs::instance()->body;
            mount->container = &m->transform();
            upgrades->mounts.emplace_back(mount);
        }
        car = carGo->AddComponent<UpgradeDelegate>();
        car->system = upgrades;
    }

    // Restores the grid from `items` (kind, tier; tier 0 empty) and the car from `tiers`, then
    // lets the world start.
    void Begin(const std::vector<std::optional<BlueprintData>>& items, std::array<int, 3> tiers = {0, 0, 0}) {
        // Both states are stored before the first frame, so the components start with them in
        // place. Anything that has to be there at the start, such as a tutorial step or a hint,
        // must be set before calling Begin.
        upgrades->Store(UpgradeStatus(tiers[0], tiers[1], tiers[2]));
        MergeData d;
        d.costs.assign(kCells, Cost::Gratis());
        d.items = items;
        // A short list is padded with empty cells: Begin({E(3)}) fills cell 0 and leaves 1 to 5
        // free.
        d.items.resize(kCells);
        grid->Store(d);
        Step(2);
    }

    // Null when the cell is empty or holds something other than a blueprint; k must be from 0 to
    // kCells - 1.
    Blueprint* At(int k) const { return dynamic_cast<Blueprint*>(grid->Cells()[static_cast<size_t>(k)]->Item()); }
    std::optional<BlueprintData> DataAt(int k) const {
        Blueprint* b = At(k);
        return b ? std::optional<BlueprintData>(b->Dump()) : std::nullopt;
    }
    int BlueprintsAlive() const {
        int n = 0;
        // Counts blueprints wherever they are, in a cell or held, which is how a test notices one
        // that was lost or doubled. Those already marked for destruction are left out, since a
        // part used up by a merge may still exist for a while.
        for (Blueprint* b : world().FindObjectsOfType<Blueprint>(true))
            if (!b->gameObject().destroyPending()) ++n;
        return n;
    }

    // Goes through the same camera the grid picks with, so a point projected here is picked at the
    // same place in the world.
    Platform::Vector2 ScreenOf(const Platform::Vector3& p) const {
        const Platform::Vector3 s = camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    // Presses over `from`, drags over a few frames and lets go over `to`; steps until done.
    void Drag(const Platform::Vector3& from, const Platform::Vector3& to) {
        // The script counts in absolute frames, so it has to begin at the next one; the eight
        // steps outlast the drag and leave frames for the drop to be handled.
        const long long f = world().time().frameCount + 1;
        Platform::Input::Play(Platform::InputScript().Drag(f, ScreenOf(from), ScreenOf(to), 4));
        Step(8);
    }
    void Tap(const Platform::Vector3& at) {
        const Platform::Vector2 p = ScreenOf(at);
        Platform::Input::Play(Platform::InputScript().Tap(world().time().frameCount + 1, p.x, p.y));
        Step(3);
    }

    Wallet* wallet = nullptr;
    Tutorial* tutorial = nullptr;
    FakeAds* ads = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeSaver* saver = nullptr;
    Platform::Camera* camera = nullptr;
    MergeSystem* grid = nullptr;
    UpgradeSystem* upgrades = nullptr;
    UpgradeDelegate* car = nullptr;
    Recycler* recycler = nullptr;
};
