#include "scenes/Merge/HudPanel.h"

#include "economy/TextMoneyLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Outline.h"
#include "scenes/Column.h"
#include "scenes/Merge/PanelKit.h"
#include "ui/MobileInput.h"
#include "ui/TouchProvider.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace PanelKit;

Hud BuildHud() {
    Hud h;
    GameObject* canvasGo = GameObject::Create("Workshop Canvas");
    canvasGo->AddComponent<RectTransform>();
    UsePortraitColumn(*canvasGo->AddComponent<Canvas>()).sortingOrder = 10;
    canvasGo->AddComponent<TouchProvider>();
    canvasGo->AddComponent<MobileInput>();
    h.root = &canvasGo->transform();
    Transform& c = *h.root;

    // Top bar: the balance in a pill with a coin.
    AddImage(c, "Wallet Pill", "rounded", Color(0.06f, 0.08f, 0.14f, 0.72f), {0.5f, 1}, {0, -110}, {560, 130});
    h.coin = &AddImage(c, "Coin", "coin", Color::white(), {0.5f, 1}, {-215, -110}, {100, 100})->rectTransform();
    Text* money = AddText(c, "Wallet", "$0", 76, {0.5f, 1}, {40, -110}, {440, 120}, Color::white());
    money->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.6f);
    h.wallet = money->gameObject().AddComponent<TextMoneyLabel>();

    // The stage in the top-left corner, the levels done in it under it.
    AddImage(c, "Stage Pill", "rounded", Color(0.06f, 0.08f, 0.14f, 0.6f), {0, 1}, {175, -265}, {310, 150});
    // The place's text carries its own small size for the "Stage N:" line; the label is drawn
    // 1.75 times larger so that line reads on a phone and the place's name keeps its old size.
    h.stage = AddText(c, "Stage", "", 23, {0, 1}, {175, -250}, {176, 70}, Color(1, 0.92f, 0.55f, 1));
    h.stage->transform().localScale = {1.75f, 1.75f, 1};
    h.progress = AddText(c, "Progress", "0/5", 34, {0, 1}, {175, -315}, {300, 50}, Color::white());

    h.race = AddButton<TapButton>(c, "Race", "RACE", Color(0.2f, 0.5f, 0.95f, 1), {0.5f, 0}, {0, 150}, {280, 170}, 54);
    return h;
}

}  // namespace Racer::Scenes
