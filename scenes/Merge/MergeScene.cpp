#include "scenes/Merge/MergeScene.h"

#include <algorithm>
#include <cstddef>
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
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "race/management/RaceSelect.h"
#include "race/simulation/Follower.h"
#include "save/SaveSystem.h"
#include "scenes/Layers.h"
#include "scenes/Main/ScreenCover.h"
#include "scenes/Merge/GridTemplate.h"
#include "scenes/Merge/HudPanel.h"
#include "scenes/Merge/IdleCarTemplate.h"
#include "scenes/Merge/MergeLayout.h"
#include "ui/ColumnCamera.h"
#include "scenes/Merge/PanelKit.h"
#include "scenes/Merge/PassiveIncomePanel.h"
#include "scenes/Merge/RaceSelectPanel.h"
#include "scenes/Merge/RatePanel.h"
#include "scenes/Merge/ServiceLinks.h"
#include "scenes/Merge/ShopPanel.h"
#include "scenes/Merge/TutorialPanel.h"
#include "scenes/Merge/WorkshopParts.h"
#include "scenes/Merge/WorkshopWorld.h"
#include "scenes/Services/RewardButtonTemplate.h"
#include "scenes/Settings/SettingsPanel.h"
#include "services/DoubleIncomeReward.h"
#include "services/RateManager.h"
#include "services/RewardsUI.h"
#include "tutorial/PermitGate.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialScreen.h"
#include "ui/BackKey.h"
#include "ui/CoinFlight.h"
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

// A dark plate behind world text, so the text reads over whatever the world shows behind it
// (the yellow car under a yellow tier, the road's centre dash under the rate). `size` is the
// plate's box; the plate lies in the text's layer, just behind it.
void BackingPlate(TextMesh& label, const Vector3& size, const Vector3& at) {
    GameObject* go = GameObject::Create("Plate", label.transform().parent());
    go->layer = label.gameObject().layer;
    go->transform().localPosition = at;
    go->AddComponent<MeshFilter>()->SetMesh(Meshes::Box(size));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit", {0.06f, 0.08f, 0.14f}));
}

// The money particles as coins: the counter's coin picture on each quad, so what leaves the car
// reads as money rather than as soft coloured spots.
MaterialPtr CoinParticles() {
    const auto coin = UI::ProceduralSprites::Coin(64);
    auto tex = std::make_shared<Texture2D>(coin->width, coin->height);
    // The sprite's rows run from the top, the texture's from the bottom.
    const std::size_t row = static_cast<std::size_t>(coin->width) * 4;
    for (int y = 0; y < coin->height; ++y)
        std::copy_n(coin->pixels.begin() + static_cast<std::ptrdiff_t>(row * (coin->height - 1 - y)), row,
                    tex->pixels().begin() + static_cast<std::ptrdiff_t>(row * y));
    tex->Apply();
    auto mat = std::make_shared<Material>("Particles");
    mat->mainTexture = std::move(tex);
    return mat;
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

// What the wiring steps make and hand on to the later ones.
struct Workshop {
    SaveSystem* saver = nullptr;
    Globals* globals = nullptr;
    Pricing* pricing = nullptr;
    WorkshopWorld world;
    IdleCar idle;
    Follower* dolly = nullptr;
    GameObject* walletGo = nullptr;
    Wallet* wallet = nullptr;
    Income* income = nullptr;
    UpgradeSystem* upgrades = nullptr;
    Grid grid;
    CarStats* stats = nullptr;
    Hud hud;
    Shop shop;
    RewardsUI* rewards = nullptr;
    SettingsUi settings;
    RacePanels race;
};

// The catalogues, the balancing formulas and prices, and the links to the persistent root's
// advert manager and analytics.
void BuildEconomy(Workshop& w) {
    GameObject* configsGo = GameObject::Create("Configs");
    auto* configs = configsGo->AddComponent<Configs>();
    configs->engine = WorkshopCatalogue(UpgradeType::Engine);
    configs->wheels = WorkshopCatalogue(UpgradeType::Wheels);
    configs->body = WorkshopCatalogue(UpgradeType::Body);
    w.globals = configsGo->AddComponent<Globals>();
    WorkshopServices::Current().ads = configsGo->AddComponent<AdsLink>();
    WorkshopServices::Current().analytics = configsGo->AddComponent<AnalyticsLink>();
    w.pricing = configsGo->AddComponent<Pricing>();
}

// The treadmill's world and the idle car on it, with the camera as the car's dolly.
void BuildRoad(Workshop& w) {
    w.world = BuildWorkshopWorld();
    // Neutral grading: the pass is skipped while it would not change the picture, which keeps a
    // full-screen copy off every frame on software rasterisers.
    w.world.camera->gameObject().AddComponent<PostProcessing>();
    w.idle = BuildIdleCar();
    Car* car = w.idle.car;
    w.world.treadmill->car = car;
    // The workshop camera trails the car's surges under the tap boost, so the car stays in view
    // where the grid's drop area expects it.
    auto dollyConfig = std::make_shared<FollowerConfig>();
    dollyConfig->movementSpeed = {2, 2, 1.2f};
    dollyConfig->positionOffset = L::cameraPosition - L::carPosition;
    dollyConfig->rotationSpeed = {3, 3, 3};
    dollyConfig->rotationOffset = L::cameraLookAt - L::carPosition;
    w.dolly = w.world.camera->gameObject().AddComponent<Follower>();
    w.dolly->config = dollyConfig;
    w.dolly->Follow(&car->transform());
    w.dolly->LookAt(&car->transform());
    // The dolly places the camera every frame, so the slide that keeps the car over the grid on a
    // tall phone moves where the dolly heads and what it looks at alike.
    if (auto* fit = w.world.camera->GetComponent<ColumnCamera>()) {
        const Ref<Follower> dolly(w.dolly);
        fit->moveBy = [dolly](const Vector3& by) {
            if (!dolly) return;
            for (Vector3* v : {&dolly->positionOffset, &dolly->rotationOffset, &dolly->_positionOffset,
                               &dolly->_rotationOffset})
                *v += by;
        };
    }
}

// The wallet, which floats its amounts over the car, the income with its rate label and money
// particles, and the wind that follows the driver's speed.
void BuildMoney(Workshop& w) {
    Car* car = w.idle.car;
    w.walletGo = GameObject::Create("Wallet");
    w.walletGo->transform().SetPosition({0, 2.6f, 0.5f});
    w.wallet = w.walletGo->AddComponent<Wallet>();
    w.wallet->incomeFX = FloatingText;

    GameObject* incomeGo = GameObject::Create("Income", &car->transform());
    incomeGo->transform().localPosition = {0, 2.1f, 0};
    Income* income = incomeGo->AddComponent<Income>();
    income->incomeFX = FloatingText;
    // Each timed payout rises from the rate as "+$"; taps pay too often to float each one.
    Ref<Income> payer(income);
    income->OnPayout.AddListener([payer](double amount) {
        if (Income* i = payer.get()) i->RaceAward(amount);
    });
    income->unitLabel = WorldLabel("Rate", &incomeGo->transform(), {0, 0, 0}, 0.07f, 0);
    BackingPlate(*income->unitLabel, {2.1f, 0.46f, 0.02f}, {0, 0, 0.06f});
    income->unitColor = {1, 1, 1, 1};
    income->boostedColor = {1, 0.82f, 0.2f, 1};
    income->driver = w.idle.driver;
    ParticleSystem* monies = Particles("Money", &car->transform(), {0, 0.8f, -1.2f});
    monies->main.startLifetime = {0.8f, 1.2f};
    monies->main.startColor = {Color(1, 1, 1, 1), Color(1, 0.93f, 0.75f, 1)};
    monies->renderer()->SetSharedMaterial(CoinParticles());
    monies->main.gravityModifier = 0.5f;
    monies->emission.rateOverTime = 6;
    monies->shape.angle = 35;
    monies->main.startSpeed = {3, 5};
    income->monies = monies;
    w.idle.driver->income = income;
    w.income = income;

    ParticleSystem* streaks = Particles("Wind", nullptr, {0, 1.2f, 12});
    streaks->transform().SetEulerAngles({0, 180, 0});
    streaks->main.startLifetime = {0.6f, 0.9f};
    streaks->main.startSize = {0.05f, 0.09f};
    streaks->main.startColor = Color(1, 1, 1, 0.55f);
    streaks->shape.angle = 12;
    streaks->shape.radius = 4;
    streaks->gameObject().AddComponent<Wind>()->driver = w.idle.driver;
}

// The car's mounts and their event, the merge grid and the tier labels over it.
void BuildGridAndMounts(Workshop& w) {
    Car* car = w.idle.car;
    w.upgrades = car->gameObject().AddComponent<UpgradeSystem>();
    for (Mount* m : w.idle.mounts) w.upgrades->mounts.emplace_back(m);
    Ref<UpgradeSystem> upgradesRef(w.upgrades);
    car->upgrader = [upgradesRef](Vehicle& v) {
        if (!upgradesRef) return;
        for (const auto& m : upgradesRef->Mounts())
            if (Mount* mount = m.get())
                if (Part* p = mount->part()) p->Run(&v);
    };

    w.grid = BuildGrid();
    w.grid.dropArea->system = w.upgrades;
    w.grid.dropArea->mainCam = w.world.camera;
    w.grid.system->saver = w.saver;

    GameObject* statsGo = GameObject::Create("Car Stats");
    auto* stats = statsGo->AddComponent<CarStats>();
    const float labelsZ = L::CellPosition(0).z + 1.0f;
    stats->engineLabel =
        WorldLabel("Engine Tier", nullptr, L::workspaceOrigin + Vector3(-2.0f, 0.05f, labelsZ), 0.055f, L::gridLayer);
    stats->wheelLabel =
        WorldLabel("Wheels Tier", nullptr, L::workspaceOrigin + Vector3(0, 0.05f, labelsZ), 0.055f, L::gridLayer);
    stats->bodyLabel =
        WorldLabel("Body Tier", nullptr, L::workspaceOrigin + Vector3(2.0f, 0.05f, labelsZ), 0.055f, L::gridLayer);
    for (TextMesh* t : {stats->engineLabel.get(), stats->wheelLabel.get(), stats->bodyLabel.get()}) {
        t->transform().SetLocalEulerAngles({90, 0, 0});
        BackingPlate(*t, {1.3f, 0.02f, 0.62f}, t->transform().localPosition - Vector3(0, 0.04f, 0));
    }
    w.stats = stats;
}

// A reward's coins rise from the car and land on the counter's coin, which bumps at each; the
// counter counts the reward in from the first landing.
void BuildCoinFlight(Workshop& w) {
    auto* flight = w.hud.root->gameObject().AddComponent<CoinFlight>();
    flight->target = w.hud.coin;
    Ref<UI::RectTransform> coin(w.hud.coin);
    flight->onLanded = [coin] {
        if (!coin) return;
        Tweens::Complete(&coin->transform(), false);
        coin->transform().localScale = Vector3(1, 1, 1);
        Tweens::PunchScale(coin->transform(), 0.18f, 0.18f, 4, 0.5f);
    };
    w.wallet->rewardDelay = flight->FirstArrival();
    Ref<CoinFlight> flightRef(flight);
    w.wallet->OnReward.AddListener([flightRef](double) {
        if (CoinFlight* f = flightRef.get()) f->Fly();
    });
}

// The screen panel's labels and the shop: the buy-parts and income buttons with their prices,
// checks and tutorial permits, the race button's permit, and the recycler.
void BuildShopAndHud(Workshop& w) {
    w.hud = BuildHud();
    w.wallet->label = w.hud.wallet;
    BuildCoinFlight(w);
    w.world.environment->progressionLabel = w.hud.progress;
    w.world.environment->placeLabel = w.hud.stage;
    w.world.environment->treadmill = w.world.treadmill;

    w.shop = BuildShop(*w.hud.root);
    CostButton* buy = w.shop.buyParts;
    CostButton* incomeButton = w.shop.incomeUpgrade;
    w.globals->SetButtons(incomeButton, buy);
    w.upgrades->buyParts = buy;
    w.upgrades->incomeUpgrade = incomeButton;
    w.grid.recycler->buyButton = buy;
    w.grid.recycler->zone = w.shop.recycleZone;
    w.grid.recycler->incomeFX = FloatingText;

    Ref<Pricing> pricingRef(w.pricing);
    Ref<MergeSystem> gridRef(w.grid.system);
    Ref<Income> incomeRef(w.income);
    Ref<UpgradeSystem> upgradesRef(w.upgrades);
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
    Permit(*w.hud.race, &Tutorial::RacePermit);
    w.hud.race->gameObject().AddComponent<PermitGate>()->button = w.hud.race;
}

// The car's upgrade event reaches the car's speed, the driver's push, the income label and the
// tier labels; the driver's development cheat moves the mounts.
void WireUpgrades(Workshop& w) {
    Ref<Car> carRef(w.idle.car);
    Ref<Driver> driverRef(w.idle.driver);
    Ref<Income> incomeRef(w.income);
    Ref<UpgradeSystem> upgradesRef(w.upgrades);
    w.upgrades->OnUpgrade.Wire([carRef](UpgradeSystem& u) {
        if (carRef) carRef->AdjustSpeed(u.GetPower());
    });
    w.upgrades->OnUpgrade.Wire([driverRef](UpgradeSystem& u) {
        if (driverRef) driverRef->SetPush(u.status.engine);
    });
    w.upgrades->OnUpgrade.Wire([incomeRef](UpgradeSystem&) {
        if (incomeRef) incomeRef->OnCarUpgrade();
    });
    Ref<CarStats> statsRef(w.stats);
    w.upgrades->OnUpgrade.Wire([statsRef](UpgradeSystem& u) {
        if (statsRef) statsRef->UpdateStats(u);
    });
    w.idle.driver->mountCheat = [upgradesRef](int mount, bool up) {
        if (!upgradesRef) return;
        if (up)
            upgradesRef->Upgrade(mount);
        else
            upgradesRef->Downgrade(mount);
    };
}

// The timed rewards (two round buttons down the right edge, made once the first chapter is
// passed and an advert is ready) and the offline-income popup.
void BuildRewardsAndPopup(Workshop& w) {
    GameObject* strip = GameObject::Create("Timed Rewards", w.hud.root);
    // Far enough in from the edge that the wider of the captions, "Double income", stays whole.
    PanelKit::Place(strip, {1, 0.5f}, {-135, 380}, {200, 520});
    PutInLayer(*strip, PanelLayer::Hud);
    w.rewards = strip->AddComponent<RewardsUI>();
    w.rewards->rewards = {Services::RewardButtonTemplate(Services::RewardKind::DoubleIncome, {0, 135}),
                          Services::RewardButtonTemplate(Services::RewardKind::AutoTap, {0, -150})};
    strip->transform().localScale = {0.8f, 0.8f, 1};
    Ref<RewardsUI> rewardsRef(w.rewards);
    w.upgrades->OnUpgrade.Wire([rewardsRef](UpgradeSystem& u) {
        if (rewardsRef) rewardsRef->BeginTutorialChapter(StatusTiers(u.status));
    });

    PassiveIncomePopup* popup = BuildPassiveIncomePanel(*w.hud.root);
    PutInLayer(popup->gameObject(), PanelLayer::Hud);
    popup->income = w.income;
    w.income->passiveIncome = popup;
}

// Sound and settings: the gear opens the settings page; each sound follows its event.
void BuildSettingsAndSound(Workshop& w) {
    w.settings = BuildSettingsPanel(*w.hud.root);
    PutInLayer(w.settings.panel->gameObject(), PanelLayer::Settings);
    // The back key closes what is open; with nothing open the workshop stays.
    w.hud.root->gameObject().AddComponent<BackKey>();
    w.idle.driver->vibration = w.settings.vibration;
    w.walletGo->AddComponent<WalletSound>();
    w.walletGo->AddComponent<MusicPlayer>();
    w.grid.system->OnMerge.Wire(GameSounds::Merged);
    w.grid.recycler->OnSell.Wire([](float) { GameSounds::SoldBack(); });
    auto mountSound = std::make_shared<MountSound>();
    w.upgrades->OnUpgrade.Wire([mountSound](UpgradeSystem& u) {
        mountSound->Heard({u.status.engine, u.status.wheels, u.status.body});
    });
}

// What the save system stores and restores, each with its fresh state.
void WireSaves(Workshop& w) {
    SaveSystem* saver = w.saver;
    saver->wallet = w.wallet;
    saver->income = w.income;
    const ButtonState fresh{1, true};
    auto buttonRecord = [fresh](CostButton* b) {
        return SaveSystem::Record::Of<ButtonState>(
            b, [](CostButton& c) { return c.Dump(); },
            [fresh](CostButton& c, const std::optional<ButtonState>& s) { c.Store(s.value_or(fresh)); });
    };
    saver->incomeButton = buttonRecord(w.shop.incomeUpgrade);
    saver->partButton = buttonRecord(w.shop.buyParts);
    saver->upgrader = SaveSystem::Record::Of<UpgradeStatus>(
        w.upgrades, [](UpgradeSystem& u) { return u.Dump(); },
        [](UpgradeSystem& u, const std::optional<UpgradeStatus>& s) { u.Store(s.value_or(UpgradeStatus(0, 0, 0))); });
    saver->merger = SaveSystem::Record::Of<MergeData>(
        w.grid.system, [](MergeSystem& m) { return m.Dump(); },
        [](MergeSystem& m, const std::optional<MergeData>& d) { m.Store(d); });
    saver->envMgr = SaveSystem::Record::Of<Progression>(
        w.world.environment, [](EnvironmentManager& e) { return e.progression; },
        [](EnvironmentManager& e, const std::optional<Progression>& p) { e.Store(p); });
}

// The race: the search, the versus panel, the cooldown and the selection behind the button.
void BuildRaceSelection(Workshop& w) {
    RaceSelectLinks race;
    race.root = w.hud.root;
    race.car = w.idle.car;
    race.upgrades = w.upgrades;
    race.income = w.income;
    race.raceButton = w.hud.race;
    race.envMgr = w.world.environment;
    race.saver = w.saver;
    race.dolly = w.dolly;
    race.touch = w.hud.root->gameObject().GetComponent<TouchProvider>();
    w.race = BuildRaceSelect(race);
}

UI::RectTransform* RectOf(Component* c) {
    return c ? c->GetComponent<UI::RectTransform>() : nullptr;
}

// The tutorial's overlay, its hand pointing at the controls the panels declared. The grid's
// cells and the car are world objects: the cameras keep the column's width and the bottom edge
// of their picture on any screen, so a world object lies a fixed number of reference pixels
// above the bottom edge, near the middle across.
void BuildTutorial(Workshop& w) {
    TutorialTargets at;
    at.buy = TutorialTarget::On(RectOf(w.shop.buyParts));
    at.income = TutorialTarget::On(RectOf(w.shop.incomeUpgrade));
    at.race = TutorialTarget::On(RectOf(w.hud.race));
    at.accept = TutorialTarget::On(RectOf(w.race.accept));
    // The double-income button is made once its offer comes; until then the rewards' strip.
    const Ref<RewardsUI> rewards(w.rewards);
    at.doubleIncome = TutorialTarget::Found([rewards]() -> UI::RectTransform* {
        if (!rewards) return nullptr;
        auto* reward = rewards->GetComponentInChildren<DoubleIncomeReward>();
        if (UI::RectTransform* button = reward ? RectOf(reward->button.get()) : nullptr) return button;
        return RectOf(rewards.get());
    });
    // Both workshop cameras keep their picture's bottom edge on the screen's, so a world object
    // lies a fixed number of reference pixels above the bottom edge on every shape.
    at.car = TutorialTarget::Over(w.idle.car->gameObject(), {0.5f, 0}, {0, 1250});
    auto screenOf = [](const Vector3& p) {
        const float h = 10 * 0.57735f;  // half the height the grid camera sees at the board
        return TutorialTarget::OnScreen({0.5f, 0}, {(p.x - L::workspaceOrigin.x) / h * 960,
                                                    (0.5f + (p.z - L::workspaceOrigin.z) / h * 0.5f) * 1920});
    };
    at.firstCell = screenOf(L::CellPosition(0));
    at.secondCell = screenOf(L::CellPosition(1));
    TutorialScreen* tutorial = BuildTutorialPanel(*w.hud.root, at);
    PutInLayer(tutorial->gameObject(), PanelLayer::Tutorial);
}

// The rating prompt, over every panel.
void BuildRating(Workshop& w) {
    RateManager* rate = BuildRatePanel(*w.hud.root, *w.upgrades, *w.race.select);
    PutInLayer(rate->gameObject(), PanelLayer::Modal);
}

}  // namespace

void BuildMerge() {
    Workshop w;
    // First, so its creation step runs before those of everything it restores.
    w.saver = GameObject::Create("Save System")->AddComponent<SaveSystem>();
    BuildEconomy(w);
    BuildRoad(w);
    BuildMoney(w);
    BuildGridAndMounts(w);
    BuildShopAndHud(w);
    WireUpgrades(w);
    BuildRewardsAndPopup(w);
    BuildSettingsAndSound(w);
    WireSaves(w);
    BuildRaceSelection(w);
    BuildTutorial(w);
    BuildRating(w);
    AddFadeCover(*w.hud.root);
}

}  // namespace Racer::Scenes
