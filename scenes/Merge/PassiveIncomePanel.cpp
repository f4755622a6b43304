/*
 * Assembles the offline-income popup under the canvas and returns it inactive. The popup component
 * sits on the root and is handed the overlay, touch sink, panel, amount label and both buttons,
 * which are its only links to what is built here. Presses travel back the other way, from the two
 * buttons to the popup's two ways of hiding.
 */
#include "scenes/Merge/PassiveIncomePanel.h"

#include "economy/PassiveIncomePopup.h"
#include "platform/ui/Outline.h"
#include "scenes/Merge/PanelKit.h"
#include "ui/TouchSink.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace PanelKit;

PassiveIncomePopup* BuildPassiveIncomePanel(Transform& canvas) {
    GameObject* root = GameObject::Create("Passive Income", &canvas);
    RectTransform* rt = Place(root, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    // Stretches the root over the whole canvas in place of the fixed size given above.
    rt->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors sizeDelta is added to the parent's size, so a leftover 1080 by 1920
    // would make the root that much larger than the canvas.
    rt->sizeDelta = {0, 0};
    auto* popup = root->AddComponent<PassiveIncomePopup>();

    Image* overlay =
        AddImage(root->transform(), "Overlay", nullptr, Color(0, 0, 0, 0), {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    popup->overlay = overlay;
    popup->sink = overlay->gameObject().AddComponent<TouchSink>();

    Image* panel = AddImage(root->transform(), "Panel", "rounded", Color(0.12f, 0.16f, 0.27f, 0.97f), {0.5f, 0.5f},
                            {0, 100}, {860, 760});
    popup->panel = &panel->rectTransform();
    Transform& p = panel->transform();
    AddText(p, "Title", "Welcome back!", 64, {0.5f, 1}, {0, -90}, {800, 100}, Color(1, 0.9f, 0.4f, 1));
    AddText(p, "Caption", "Your car kept driving while you were away", 34, {0.5f, 1}, {0, -180}, {760, 90},
            Color(0.85f, 0.9f, 1, 1), false);
    AddImage(p, "Coin", "coin", Color::white(), {0.5f, 0.5f}, {0, 60}, {150, 150});
    Text* amount = AddText(p, "Amount", "$0", 90, {0.5f, 0.5f}, {0, -60}, {760, 120}, Color::white());
    amount->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.6f);
    popup->moneyLabel = amount;

    // Centres 400 apart and widths of 330 leave a gap of 70 between the two buttons.
    auto* collect = AddButton<TapButton>(p, "Collect", "Collect", Color(0.3f, 0.75f, 0.35f, 1), {0.5f, 0}, {-200, 120},
                                         {330, 150}, 44);
    popup->closeButton = collect->GetComponent<RectTransform>();
    auto* twice =
        AddButton<TapButton>(p, "Collect2x", "x2  AD", Color(1, 0.6f, 0.15f, 1), {0.5f, 0}, {200, 120}, {330, 150}, 44);
    popup->collect2x = twice;
    // The handlers hold a checked reference, so a press after the popup is gone does nothing.
    Ref<PassiveIncomePopup> ref(popup);
    collect->OnButtonPress.Wire([ref] {
        if (ref) ref->Hide();
    });
    twice->OnButtonPress.Wire([ref] {
        if (ref) ref->HideWithAds();
    });
    root->SetActive(false);
    return popup;
}

}  // namespace Racer::Scenes
