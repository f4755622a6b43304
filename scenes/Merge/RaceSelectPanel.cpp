#include "scenes/Merge/RaceSelectPanel.h"

#include "scenes/Track/RaceCarTemplate.h"

#include <string>

#include "economy/Car.h"
#include "merge/Configs.h"
#include "merge/Mount.h"
#include "merge/PaintJob.h"
#include "merge/UpgradeSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/CameraPicture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "race/management/Cooldown.h"
#include "race/management/Opponent.h"
#include "race/management/RaceDiscovery.h"
#include "race/management/RaceMatch.h"
#include "race/management/RaceSelect.h"
#include "scenes/Layers.h"
#include "scenes/Merge/IdleCarTemplate.h"
#include "scenes/Merge/MergeLayout.h"
#include "scenes/Merge/PanelKit.h"
#include "scenes/Track/RaceCarTemplate.h"
#include "ui/Appear.h"
#include "ui/TapArea.h"
#include "ui/TouchSink.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace PanelKit;

namespace {

// The pictures of the two cars on the versus panel: small, since the panel shows them at a
// third of the screen's width, and drawn only while the panel is open.
constexpr int kSnapshotWidth = 320, kSnapshotHeight = 200;

// A camera beside `car`, off until the versus panel opens, drawing it into `picture` from
// ahead and to one side (`side` -1: its left, +1: its right), so that each picture looks away
// from the other car. It sees the road and the car, not the grid's world or the panels.
Camera* SnapshotCamera(Car& car, const RenderTexturePtr& picture, float side) {
    GameObject* go = GameObject::Create("Snapshot Camera", &car.transform());
    go->transform().localPosition = {side * 3.4f, 1.7f, 4.4f};
    go->transform().localRotation = Math3D::LookRotation(Vector3(0, 0.5f, 0) - go->transform().localPosition);
    auto* cam = go->AddComponent<Camera>();
    // Close enough that the car fills the picture and the income label above it stays out.
    cam->fieldOfView = 28;
    cam->targetTexture = picture;
    cam->depth = -10;
    cam->cullingMask = ~(1 << MergeLayout::gridLayer);
    cam->SetEnabled(false);
    car.snapCam = cam;
    return cam;
}

RenderTexturePtr SnapshotPicture() {
    auto t = std::make_shared<RenderTexture>(kSnapshotWidth, kSnapshotHeight, 16);
    t->Create();
    return t;
}

RawImage* Picture(Transform& parent, const char* name, const RenderTexturePtr& picture, Vector2 at) {
    AddImage(parent, std::string(name) + " Frame", "rounded", Color(1, 1, 1, 0.9f), {0.5f, 0.5f}, at, {408, 263});
    GameObject* go = GameObject::Create(name, &parent);
    Place(go, {0.5f, 0.5f}, at, {392, 245});
    auto* img = go->AddComponent<RawImage>();
    img->texture = std::make_shared<CameraPicture>(picture);
    img->raycastTarget = false;
    return img;
}

// The opponent's car: a parked car with the three mounts, its name and flag on a sign above.
GameObject* OpponentCar(const RenderTexturePtr& picture) {
    GameObject* root = GameObject::Create("Opponent");
    auto* car = root->AddComponent<Car>();
    car->SetEnabled(false);
    SnapshotCamera(*car, picture, 1);
    auto* upgrades = root->AddComponent<UpgradeSystem>();
    GameObject* frame = GameObject::Create("Frame", &root->transform());
    const char* names[3] = {"Engine Mount", "Wheels Mount", "Body Mount"};
    const std::shared_ptr<Upgrade> configs[3] = {Configs::instance()->engine, Configs::instance()->wheels,
                                                 Configs::instance()->body};
    for (int k = 0; k < 3; ++k) {
        GameObject* m = MountObject(names[k], configs[k]->Type(), root->transform(), frame->transform());
        auto* mount = m->AddComponent<Mount>();
        mount->car = car;
        mount->config = configs[k];
        mount->container = &m->transform();
        upgrades->mounts.emplace_back(mount);
        // The body in the opponent's paint, as it will race.
        if (k == 2) {
            auto* paint = m->AddComponent<PaintJob>();
            paint->material = Material::Create("Standard", kOpponentPaint);
            paint->under = &m->transform();
        }
    }
    auto* opponent = root->AddComponent<Opponent>();
    opponent->car = upgrades;
    GameObject* sign = GameObject::Create("Name", &root->transform());
    sign->transform().localPosition = {0, 3.2f, 0};
    auto* label = sign->AddComponent<TextMesh>();
    label->fontSize = 40;
    label->characterSize = 0.08f;
    opponent->nameLabel = label;
    return root;
}

StatsTable Table(Transform& parent, const char* name, float x, Color color) {
    auto* box = AddImage(parent, name, "rounded", Color(0, 0, 0, 0.6f), {0.5f, 0.5f}, {x, -40}, {360, 330});
    StatsTable t;
    const char* rows[3] = {"Engine", "Wheels", "Body"};
    Ref<Text>* cells[3] = {&t.engine, &t.wheels, &t.body};
    for (int i = 0; i < 3; ++i) {
        AddText(box->transform(), rows[i], rows[i], 40, {0.5f, 0.5f}, {-60, 100 - i * 100.0f}, {200, 80});
        *cells[i] = AddText(box->transform(), std::string(rows[i]) + " Tier", "0", 56, {0.5f, 0.5f},
                            {110, 100 - i * 100.0f}, {100, 80}, color);
    }
    return t;
}

// The search overlay.
RaceDiscovery* SearchOverlay(Transform& root) {
    auto* search = GameObject::Create("Race Discovery", &root);
    Place(search, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    PutInLayer(*search, PanelLayer::RacePanels);
    auto* discovery = search->AddComponent<RaceDiscovery>();
    discovery->guard = search->AddComponent<TouchSink>();
    discovery->overlay =
        AddImage(search->transform(), "Overlay", nullptr, Color(0, 0, 0, 0), {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    discovery->message = AddText(search->transform(), "Message", "", 72, {0.5f, 0.5f}, {0, -160}, {900, 120});
    auto* spinner =
        AddImage(search->transform(), "Loader", "ring", Color(1, 0.8f, 0.2f, 1), {0.5f, 0.5f}, {0, 60}, {180, 180});
    spinner->type = Image::Type::Filled;
    spinner->fillMethod = Image::FillMethod::Radial360;
    spinner->fillAmount = 0.75f;
    discovery->loader = &spinner->rectTransform();
    search->SetActive(false);
    return discovery;
}

// The versus panel: the opponent's half on top, the player's below, the badge between. Each
// side: its name over the picture of its car, its tiers below; the opponent's car template draws
// into `theirs`.
RacePanels VersusPanel(Transform& root, Car& car, const RenderTexturePtr& yours, const RenderTexturePtr& theirs) {
    RacePanels ui;
    auto* panel = GameObject::Create("Race Match", &root);
    Place(panel, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    PutInLayer(*panel, PanelLayer::RacePanels);
    auto* match = panel->AddComponent<RaceMatch>();
    match->guard = panel->AddComponent<TouchSink>();
    AddImage(panel->transform(), "Dim", nullptr, Color(0, 0, 0, 0.55f), {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    auto* top = GameObject::Create("Top", &panel->transform());
    match->top = Place(top, {0.5f, 0.5f}, {0, 0}, {1080, 960});
    auto* bottom = GameObject::Create("Bottom", &panel->transform());
    match->bottom = Place(bottom, {0.5f, 0.5f}, {0, 0}, {1080, 960});
    AddText(top->transform(), "You", "YOU", 56, {0.5f, 0.5f}, {-215, 560}, {400, 90});
    match->flag = AddImage(top->transform(), "Flag", nullptr, Color::white(), {0.5f, 0.5f}, {95, 560}, {96, 64});
    match->username = AddText(top->transform(), "Name", "", 52, {0.5f, 0.5f}, {265, 560}, {300, 90});
    Picture(top->transform(), "Your Car", yours, {-215, 360});
    Picture(top->transform(), "Opponent Car", theirs, {215, 360});
    SnapshotCamera(car, yours, -1);
    match->opponent = Table(top->transform(), "Opponent Stats", 215, Color(1, 0.45f, 0.35f, 1));
    match->you = Table(top->transform(), "Your Stats", -215, Color(0.45f, 0.9f, 1, 1));
    auto* versus =
        AddImage(panel->transform(), "Versus", "star", Color(1, 0.75f, 0.15f, 1), {0.5f, 0.5f}, {0, 360}, {170, 170});
    AddText(versus->transform(), "VS", "VS", 64, {0.5f, 0.5f}, {0, 0}, {160, 100});
    match->versus = &versus->rectTransform();
    ui.accept = AddButton<TapButton>(bottom->transform(), "Accept Button", "RACE!", Color(0.2f, 0.75f, 0.3f, 1),
                                     {0.5f, 0}, {170, 100}, {360, 150}, 56);
    ui.cancel = AddButton<TapButton>(bottom->transform(), "Cancel Button", "BACK", Color(0.55f, 0.55f, 0.6f, 1),
                                     {0.5f, 0}, {-190, 100}, {280, 130}, 44);
    match->accept = ui.accept->GetComponent<RectTransform>();
    match->cancel = ui.cancel->GetComponent<RectTransform>();
    panel->SetActive(false);
    ui.match = match;
    return ui;
}

// The cooldown badge over the race button.
Cooldown* CooldownBadge(TapButton& raceButton) {
    auto* badge = GameObject::Create("Race_Cooldown", &raceButton.transform());
    Place(badge, {0.5f, 0.5f}, {0, 0}, {300, 140});
    auto* cooldown = badge->AddComponent<Cooldown>();
    AddImage(badge->transform(), "Face", "rounded", Color(0.15f, 0.15f, 0.2f, 0.95f), {0.5f, 0.5f}, {0, 0}, {300, 140});
    cooldown->timer = AddText(badge->transform(), "Timer", "01:00", 60, {0.5f, 0.5f}, {-20, 0}, {220, 100});
    auto* sticker = AddImage(badge->transform(), "Ad", "ad", Color::white(), {1, 1}, {-20, -20}, {80, 80});
    cooldown->adSticker = &sticker->transform();
    // Off until a countdown begins: the hidden badge (scale 0) still has a hit box, a point at
    // the race button's centre, and would swallow a tap right there.
    cooldown->responder = badge->AddComponent<TapArea>();
    cooldown->responder->SetEnabled(false);
    cooldown->sink = badge->AddComponent<TouchSink>();
    cooldown->sink->SetEnabled(false);
    cooldown->button = &raceButton;
    return cooldown;
}

// The selection behind the race button, with its links.
RaceSelect* Selection(const RaceSelectLinks& links, const RacePanels& ui, Cooldown& cooldown,
                      const RenderTexturePtr& theirs) {
    auto* selectGo = GameObject::Create("Race Select");
    auto* select = selectGo->AddComponent<RaceSelect>();
    select->opponentPrefab = [theirs] { return OpponentCar(theirs); };
    select->car = links.car;
    select->upgrader = links.upgrades;
    select->income = links.income;
    select->raceButton = links.raceButton;
    select->raceCooldown = &cooldown;
    select->envMgr = links.envMgr;
    select->saver = links.saver;
    select->dolly = links.dolly;
    // Under the tap boost the camera draws back and up a little, on the same point ahead, so the
    // car stays clear of the grid below it.
    select->boostOffset = {0, 0.4f, -0.8f};
    // The race button grows in once the tutorial has brought the car up to racing; before that it
    // is kept out of sight (the selection switches this with the tutorial's step).
    select->buttonAppear = links.raceButton->gameObject().AddComponent<Appear>();
    select->discovery = ui.discovery;
    select->match = ui.match;
    select->touchManager = links.touch;
    return select;
}

// The buttons and the car's upgrades reach the selection.
void WireSelection(const RaceSelectLinks& links, const RacePanels& ui, Cooldown& cooldown) {
    Ref<RaceSelect> ref = ui.select;
    links.raceButton->OnButtonPress.Wire([ref] {
        if (ref) ref->Discover();
    });
    ui.accept->OnButtonPress.Wire([ref] {
        if (ref) ref->PrepareRace();
    });
    ui.cancel->OnButtonPress.Wire([ref] {
        if (ref) ref->ExitRace();
    });
    Ref<Cooldown> cooldownRef = &cooldown;
    cooldown.responder->OnTap.Wire([cooldownRef] {
        if (cooldownRef) cooldownRef->StopWithAds();
    });
    links.upgrades->OnUpgrade.Wire([ref](UpgradeSystem& u) {
        if (ref) ref->CheckAvailability(u);
    });
}

}  // namespace

RacePanels BuildRaceSelect(const RaceSelectLinks& links) {
    RaceDiscovery* discovery = SearchOverlay(*links.root);
    const RenderTexturePtr yours = SnapshotPicture(), theirs = SnapshotPicture();
    RacePanels ui = VersusPanel(*links.root, *links.car, yours, theirs);
    ui.discovery = discovery;
    Cooldown* cooldown = CooldownBadge(*links.raceButton);
    ui.select = Selection(links, ui, *cooldown, theirs);
    WireSelection(links, ui, *cooldown);
    return ui;
}

}  // namespace Racer::Scenes
