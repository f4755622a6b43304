#include "scenes/Merge/MergeScene.h"

#include <memory>
#include <optional>

#include "audio/GameSounds.h"
#include "audio/MountSound.h"
#include "audio/MusicPlayer.h"
#include "audio/WalletSound.h"
#include "economy/Car.h"
#include "economy/Driver.h"
#include "economy/Globals.h"
#include "economy/Income.h"
#include "economy/PassiveIncomePopup.h"
#include "economy/Pricing.h"
#include "economy/SaveSystem.h"
#include "economy/TextFloatingAmount.h"
#include "economy/TextMoneyLabel.h"
#include "economy/Wallet.h"
#include "merge/CarStats.h"
#include "merge/Configs.h"
#include "merge/CostButton.h"
#include "merge/MergeSystem.h"
#include "merge/Part.h"
#include "merge/Recycler.h"
#include "merge/UpgradeDelegate.h"
#include "merge/UpgradeSystem.h"
#include "merge/models/Catalogues.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/GameObject.h"
#include "race/management/RaceSelect.h"
#include "race/simulation/Follower.h"
#include "scenes/Merge/GridTemplate.h"
#include "scenes/Merge/HudPanel.h"
#include "scenes/Merge/IdleCarTemplate.h"
#include "scenes/Merge/MergeLayout.h"
#include "scenes/Merge/PanelKit.h"
#include "scenes/Merge/PassiveIncomePanel.h"
#include "scenes/Merge/RaceSelectPanel.h"
#include "scenes/Merge/RatePanel.h"
#include "scenes/Merge/ServiceLinks.h"
#include "scenes/Merge/ShopPanel.h"
#include "scenes/Merge/TutorialPanel.h"
#include "scenes/Merge/WorkshopWorld.h"
#include "scenes/Services/RewardButtonTemplate.h"
#include "scenes/Settings/SettingsPanel.h"
#include "services/RewardsUI.h"
#include "tutorial/PermitGate.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialScreen.h"
#include "ui/BackKey.h"
#include "ui/Condition.h"
#include "ui/TouchProvider.h"
#include "world/EnvironmentManager.h"
#include "world/PostProcessing.h"
#include "world/Treadmill.h"
#include "world/Wind.h"

namespace Racer::Scenes {

using namespace Platform;
namespace L = MergeLayout;

namespace {

// World text that floats up from where it is copied ("+$5").
GameObject* FloatingText() {
    GameObject* go = GameObject::Create("Floating Amount");
    auto* t = go->AddComponent<TextMesh>();
    t->fontSize = 40;
    t->characterSize = 0.03f;
    t->fontStyle = FontStyle::Bold;
    t->color = {0.45f, 1, 0.45f, 0};
    go->AddComponent<TextFloatingAmount>();
    return go;
}

TextMesh* WorldLabel(const char* name, Transform* parent, const Vector3& at, float size, int layer) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = layer;
    go->transform().localPosition = at;
    auto* t = go->AddComponent<TextMesh>();
    t->fontSize = 40;
    t->characterSize = size;
    t->fontStyle = FontStyle::Bold;
    return t;
}

ParticleSystem* Particles(const char* name, Transform* parent, const Vector3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = at;
    return go->AddComponent<ParticleSystem>();
}

// The car's tiers as the rewards panel reads them.
struct StatusTiers : UpgradeTiers {
    explicit StatusTiers(const UpgradeStatus& s) : status(s) {}
    std::array<int, 3> MountedTiers() const override { return status.tiers(); }
    UpgradeStatus status;
};

void Permit(TapButton& b, void (Tutorial::*permit)(Condition&)) {
    b.Checks.Wire([permit](Condition& c) {
        if (Tutorial* t = Tutorial::instance()) (t->*permit)(c);
    });
}

}  // namespace

void BuildMerge() {
    // First, so its creation step runs before those of everything it restores.
    auto* saver = GameObject::Create("Save System")->AddComponent<SaveSystem>();

    GameObject* configsGo = GameObject::Create("Configs");
    auto* configs = configsGo->AddComponent<Configs>();
    configs->engine = Models::MakeCatalogue(UpgradeType::Engine);
    configs->wheels = Models::MakeCatalogue(UpgradeType::Wheels);
    configs->body = Models::MakeCatalogue(UpgradeType::Body);
    auto* globals = configsGo->AddComponent<Globals>();
    // The workshop reaches the advert manager and analytics of the persistent root through these.
    WorkshopServices::Current().ads = configsGo->AddComponent<AdsLink>();
    WorkshopServices::Current().analytics = configsGo->AddComponent<AnalyticsLink>();
    auto* pricing = configsGo->AddComponent<Pricing>();

    const WorkshopWorld world = BuildWorkshopWorld();
    // Neutral grading: the pass is skipped while it would not change the picture, which keeps a
    // full-screen copy off every frame on software rasterisers.
    world.camera->gameObject().AddComponent<PostProcessing>();
    const IdleCar idle = BuildIdleCar();
    Car* car = idle.car;
    Driver* driver = idle.driver;
    world.treadmill->car = car;
    // The workshop camera is the car's dolly: it trails the car's surges under the tap boost, so
    // the car stays in view where the grid's drop area expects it.
    Follower* dolly = nullptr;
    {
        auto dollyConfig = std::make_shared<FollowerConfig>();
        dollyConfig->movementSpeed = {2, 2, 1.2f};
        dollyConfig->positionOffset = L::cameraPosition - L::carPosition;
        dollyConfig->rotationSpeed = {3, 3, 3};
        dollyConfig->rotationOffset = L::cameraLookAt - L::carPosition;
        dolly = world.camera->gameObject().AddComponent<Follower>();
        dolly->config = dollyConfig;
        dolly->Follow(&car->transform());
        dolly->LookAt(&car->transform());
    }

    // The wallet floats its amounts over the car.
    GameObject* walletGo = GameObject::Create("Wallet");
    walletGo->transform().SetPosition({0, 2.6f, 0.5f});
    auto* wallet = walletGo->AddComponent<Wallet>();
    wallet->incomeFX = FloatingText;

    GameObject* incomeGo = GameObject::Create("Income", &car->transform());
    incomeGo->transform().localPosition = {0, 2.1f, 0};
    auto* income = incomeGo->AddComponent<Income>();
    income->incomeFX = FloatingText;
    income->unitLabel = WorldLabel("Rate", &incomeGo->transform(), {0, 0, 0}, 0.07f, 0);
    income->unitColor = {1, 1, 1, 1};
    income->boostedColor = {1, 0.82f, 0.2f, 1};
    income->driver = driver;
    ParticleSystem* monies = Particles("Money", &car->transform(), {0, 0.8f, -1.2f});
    monies->main.startLifetime = {0.8f, 1.2f};
    monies->main.startColor = {Color(0.4f, 0.95f, 0.4f, 1), Color(1, 0.85f, 0.2f, 1)};
    monies->main.gravityModifier = 0.5f;
    monies->emission.rateOverTime = 6;
    monies->shape.angle = 35;
    monies->main.startSpeed = {3, 5};
    income->monies = monies;
    driver->income = income;

    ParticleSystem* streaks = Particles("Wind", nullptr, {0, 1.2f, 12});
    streaks->transform().SetEulerAngles({0, 180, 0});
    streaks->main.startLifetime = {0.6f, 0.9f};
    streaks->main.startSize = {0.05f, 0.09f};
    streaks->main.startColor = Color(1, 1, 1, 0.55f);
    streaks->shape.angle = 12;
    streaks->shape.radius = 4;
    auto* wind = streaks->gameObject().AddComponent<Wind>();
    wind->driver = driver;

    // The car's mounts and their event.
    auto* upgrades = car->gameObject().AddComponent<UpgradeSystem>();
    for (Mount* m : idle.mounts) upgrades->mounts.emplace_back(m);
    Ref<UpgradeSystem> upgradesRef(upgrades);
    car->upgrader = [upgradesRef](Vehicle& v) {
        if (!upgradesRef) return;
        for (const auto& m : upgradesRef->Mounts())
            if (Mount* mount = m.get())
                if (Part* p = mount->part()) p->Run(&v);
    };

    const Grid grid = BuildGrid();
    grid.dropArea->system = upgrades;
    grid.dropArea->mainCam = world.camera;
    grid.system->saver = saver;

    // Tier labels over the grid.
    GameObject* statsGo = GameObject::Create("Car Stats");
    auto* stats = statsGo->AddComponent<CarStats>();
    const float labelsZ = L::CellPosition(0).z + 1.0f;
    stats->engineLabel =
        WorldLabel("Engine Tier", nullptr, L::workspaceOrigin + Vector3(-2.0f, 0.05f, labelsZ), 0.055f, L::gridLayer);
    stats->wheelLabel =
        WorldLabel("Wheels Tier", nullptr, L::workspaceOrigin + Vector3(0, 0.05f, labelsZ), 0.055f, L::gridLayer);
    stats->bodyLabel =
        WorldLabel("Body Tier", nullptr, L::workspaceOrigin + Vector3(2.0f, 0.05f, labelsZ), 0.055f, L::gridLayer);
    for (TextMesh* t : {stats->engineLabel.get(), stats->wheelLabel.get(), stats->bodyLabel.get()})
        t->transform().SetLocalEulerAngles({90, 0, 0});

    const Hud hud = BuildHud();
    wallet->label = hud.wallet;
    world.environment->progressionLabel = hud.progress;
    world.environment->placeLabel = hud.stage;
    world.environment->treadmill = world.treadmill;

    const Shop shop = BuildShop(*hud.root);
    CostButton* buy = shop.buyParts;
    CostButton* incomeButton = shop.incomeUpgrade;
    globals->SetButtons(incomeButton, buy);
    upgrades->buyParts = buy;
    upgrades->incomeUpgrade = incomeButton;
    grid.recycler->buyButton = buy;
    grid.recycler->zone = shop.recycleZone;
    grid.recycler->incomeFX = FloatingText;

    Ref<Pricing> pricingRef(pricing);
    Ref<MergeSystem> gridRef(grid.system);
    Ref<Income> incomeRef(income);
    buy->costs.Wire([pricingRef](int lvl, Price& p) {
        if (pricingRef) pricingRef->GetPartPrice(lvl, p);
    });
    buy->Checks.Wire([gridRef](Condition& c) {
        if (gridRef) gridRef->HasSpace(c);
    });
    Permit(*buy, &Tutorial::BuyingPermit);
    buy->OnButtonPress.Wire([gridRef] {
        if (gridRef) gridRef->AddPart();
    });
    incomeButton->costs.Wire([pricingRef](int lvl, Price& p) {
        if (pricingRef) pricingRef->GetUpgradePrice(lvl, p);
    });
    incomeButton->Checks.Wire([upgradesRef](Condition& c) {
        if (upgradesRef) upgradesRef->PerformChecks(c);
    });
    Permit(*incomeButton, &Tutorial::IncomePermit);
    incomeButton->OnButtonPress.Wire([incomeRef] {
        if (incomeRef) incomeRef->Upgrade();
    });
    // The race itself comes with the race scene; here the button is placed and gated.
    Permit(*hud.race, &Tutorial::RacePermit);
    hud.race->gameObject().AddComponent<PermitGate>()->button = hud.race;

    Ref<Car> carRef(car);
    Ref<Driver> driverRef(driver);
    Ref<CarStats> statsRef(stats);
    upgrades->OnUpgrade.Wire([carRef](UpgradeSystem& u) {
        if (carRef) carRef->AdjustSpeed(u.GetPower());
    });
    upgrades->OnUpgrade.Wire([driverRef](UpgradeSystem& u) {
        if (driverRef) driverRef->SetPush(u.status.engine);
    });
    upgrades->OnUpgrade.Wire([incomeRef](UpgradeSystem&) {
        if (incomeRef) incomeRef->OnCarUpgrade();
    });
    upgrades->OnUpgrade.Wire([statsRef](UpgradeSystem& u) {
        if (statsRef) statsRef->UpdateStats(u);
    });
    driver->mountCheat = [upgradesRef](int mount, bool up) {
        if (!upgradesRef) return;
        if (up)
            upgradesRef->Upgrade(mount);
        else
            upgradesRef->Downgrade(mount);
    };

    // The timed rewards: two round buttons down the right edge, made once the first chapter is
    // passed and an advert is ready.
    {
        GameObject* strip = GameObject::Create("Timed Rewards", hud.root);
        PanelKit::Place(strip, {1, 0.5f}, {-110, 380}, {200, 520});
        auto* rewards = strip->AddComponent<RewardsUI>();
        rewards->rewards = {Services::RewardButtonTemplate(Services::RewardKind::DoubleIncome, {0, 135}),
                            Services::RewardButtonTemplate(Services::RewardKind::AutoTap, {0, -150})};
        strip->transform().localScale = {0.8f, 0.8f, 1};
        Ref<RewardsUI> rewardsRef(rewards);
        upgrades->OnUpgrade.Wire([rewardsRef](UpgradeSystem& u) {
            if (rewardsRef) rewardsRef->BeginTutorialChapter(StatusTiers(u.status));
        });
    }

    PassiveIncomePopup* popup = BuildPassiveIncomePanel(*hud.root);
    popup->income = income;
    income->passiveIncome = popup;

    // Where the hand points, each from the point of the screen its control is anchored to. The
    // cameras keep their vertical view on any screen, so a world object's height on screen is a
    // fixed share of the screen's, and it sits near the middle across.
    TutorialTargets at;
    at.buy = {{0.5f, 0}, {-350, 150}};
    at.income = {{0.5f, 0}, {350, 150}};
    at.race = {{0.5f, 0}, {0, 150}};
    at.car = {{0.5f, 1250.0f / 1920}, {0, 0}};
    auto screenOf = [&](const Vector3& p) {
        const float h = 10 * 0.57735f;  // half the height the grid camera sees at the board
        return TutorialTarget{{0.5f, 0.5f + (p.z - L::workspaceOrigin.z) / h * 0.5f},
                              {(p.x - L::workspaceOrigin.x) / h * 960, 0}};
    };
    at.firstCell = screenOf(L::CellPosition(0));
    at.secondCell = screenOf(L::CellPosition(1));
    at.accept = {{0.5f, 0.5f}, {170, -480 + 100}};            // on the versus panel's lower half
    at.doubleIncome = {{1, 0.5f}, {-110, 380 + 135 * 0.8f}};  // the top one of the timed rewards
    TutorialScreen* tutorial = BuildTutorialPanel(*hud.root, at);

    // Sound and settings: the gear opens the settings page; each sound follows its event.
    const SettingsUi settings = BuildSettingsPanel(*hud.root);
    // The back key closes what is open; with nothing open the workshop stays.
    hud.root->gameObject().AddComponent<BackKey>();
    driver->vibration = settings.vibration;
    walletGo->AddComponent<WalletSound>();
    walletGo->AddComponent<MusicPlayer>();
    grid.system->OnMerge.Wire(GameSounds::Merged);
    grid.recycler->OnSell.Wire([](float) { GameSounds::SoldBack(); });
    auto mountSound = std::make_shared<MountSound>();
    upgrades->OnUpgrade.Wire([mountSound](UpgradeSystem& u) {
        mountSound->Heard({u.status.engine, u.status.wheels, u.status.body});
    });

    saver->wallet = wallet;
    saver->income = income;
    const ButtonState fresh{1, true};
    auto buttonRecord = [fresh](CostButton* b) {
        return SaveSystem::Record::Of<ButtonState>(
            b, [](CostButton& c) { return c.Dump(); },
            [fresh](CostButton& c, const std::optional<ButtonState>& s) { c.Store(s.value_or(fresh)); });
    };
    saver->incomeButton = buttonRecord(incomeButton);
    saver->partButton = buttonRecord(buy);
    saver->upgrader = SaveSystem::Record::Of<UpgradeStatus>(
        upgrades, [](UpgradeSystem& u) { return u.Dump(); },
        [](UpgradeSystem& u, const std::optional<UpgradeStatus>& s) { u.Store(s.value_or(UpgradeStatus(0, 0, 0))); });
    saver->merger = SaveSystem::Record::Of<MergeData>(
        grid.system, [](MergeSystem& m) { return m.Dump(); },
        [](MergeSystem& m, const std::optional<MergeData>& d) { m.Store(d); });
    saver->envMgr = SaveSystem::Record::Of<Progression>(
        world.environment, [](EnvironmentManager& e) { return e.progression; },
        [](EnvironmentManager& e, const std::optional<Progression>& p) { e.Store(p); });

    // The race: the search, the versus panel, the cooldown and the selection behind the button.
    RaceSelectLinks race;
    race.root = hud.root;
    race.car = car;
    race.upgrades = upgrades;
    race.income = income;
    race.raceButton = hud.race;
    race.envMgr = world.environment;
    race.saver = saver;
    race.dolly = dolly;
    race.touch = hud.root->gameObject().GetComponent<TouchProvider>();
    RaceSelect* select = BuildRaceSelect(race);
    // The hand points at the versus panel's accept button, so the tutorial draws just over the
    // race panels. It has no touch areas: what takes touches, and in which order, is unchanged.
    // (It comes before the versus panel, so the panel's index is the one right after it.)
    tutorial->transform().SetSiblingIndex(select->match->transform().GetSiblingIndex());
    // The settings page, when opened, covers the tutorial's bubble and hand as well.
    settings.panel->transform().SetAsLastSibling();

    // The rating prompt, last so it lies over every panel.
    BuildRatePanel(*hud.root, *upgrades, *select);
}

}  // namespace Racer::Scenes
