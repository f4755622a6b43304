/*
 * Builds the shop's two purchase buttons and the recycler's overlay on the given canvas and
 * returns pointers to their components. One helper makes both buttons, so they differ only in
 * name, caption, colour and side. Each component is handed the labels and images it works with.
 */
#include "scenes/Merge/ShopPanel.h"

#include "merge/CostButton.h"
#include "merge/RecycleZone.h"
#include "platform/ui/Outline.h"
#include "scenes/Merge/PanelKit.h"
#include "ui/TapArea.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace PanelKit;

namespace {
CostButton* ShopButton(Transform& canvas, const char* name, const char* caption, Color face, float x) {
    auto* b = AddButton<CostButton>(canvas, name, "", face, {0.5f, 0}, {x, 150}, {330, 190}, 40);
    Transform& top = b->top->transform();
    b->label->text = caption;
    b->label->fontSize = 38;
    // The caption is raised so the price, 28 below the centre, fits under it on the same face.
    b->label->rectTransform().anchoredPosition = {0, 38};
    Text* price = AddText(top, "Price", "FREE", 50, {0.5f, 0.5f}, {0, -28}, {310, 70}, Color(1, 1, 0.85f, 1));
    price->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.45f);
    b->costLabel = price;
    Image* lockIcon = AddImage(top, "Lock Icon", "padlock", Color(1, 1, 1, 0.9f), {1, 1}, {-20, -20}, {64, 64});
    b->lockIcon = lockIcon;
    // Inside the button's own edge, so the badge stays whole on the button nearest the screen's side.
    Image* ad = AddImage(b->transform(), "Ad Sticker", "ad", Color::white(), {0, 1}, {50, -4}, {96, 96});
    b->adSticker = &ad->rectTransform();
    // The badge's own tap area buys with an advert.
    Ref<CostButton> ref(b);
    // The handler holds a Ref and tests it, so a tap after the button is gone does nothing.
    ad->gameObject().AddComponent<TapArea>()->OnTap.Wire([ref] {
        if (ref) ref->BuyWithAds();
    });
    // Starts hidden, so it takes no taps until it is activated.
    ad->gameObject().SetActive(false);
    return b;
}
}  // namespace

Shop BuildShop(Transform& canvas) {
    Shop s;
    // At 330 wide, the buttons span -515 to -185 and 185 to 515 from the centre, leaving 370
    // between them.
    s.buyParts = ShopButton(canvas, "BuyParts", "Buy Part", Color(0.25f, 0.72f, 0.32f, 1), -350);
    s.incomeUpgrade = ShopButton(canvas, "Income", "Income", Color(0.98f, 0.6f, 0.12f, 1), 350);

    // Over the top of the grid while a blueprint is held.
    Image* overlay =
        AddImage(canvas, "Recycle Zone", "rounded", Color(1, 1, 1, 0.15f), {0, 0}, {150, 1275}, {250, 230});
    auto* zone = overlay->gameObject().AddComponent<RecycleZone>();
    zone->overlay = overlay;
    zone->icon = AddImage(overlay->transform(), "Icon", "coin", Color(1, 1, 1, 0.8f), {0.5f, 0.5f}, {0, 0}, {110, 110});
    zone->label = AddText(overlay->transform(), "Label", "Recycle\nArea", 34, {0.5f, 0.5f}, {0, 0}, {240, 200});
    s.recycleZone = zone;
    return s;
}

}  // namespace Racer::Scenes
