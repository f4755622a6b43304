/*
 * Assembles the rating popup and wires it to a RateManager, which it returns for the caller to
 * show. The manager receives the shade, its touch guard, the stars, both buttons and the card's
 * Appear; the buttons call back into the manager and the stars. Shade guard and card animation
 * start disabled, so building the popup does not yet offer it.
 */
#include "scenes/Services/RatePopup.h"

#include "scenes/Services/ServicesWidgets.h"
#include "ui/Appear.h"
#include "ui/TouchSink.h"

namespace Racer {

namespace Scenes::Services {

using namespace Platform;
using namespace Platform::UI;

RateManager* BuildRatePopup(Transform& canvas, const ServiceSettings& settings, const RatePopupPlacement& placement) {
    auto* root = GameObject::Create("Rate Popup", &canvas);
    Place(root, placement.anchor, placement.position, {1000, 440});
    auto* rate = root->AddComponent<RateManager>();
    rate->applicationId = settings.applicationId;
    rate->appStoreId = settings.appStoreId;

    // Made before the card so that it lies behind it. It starts fully transparent with its touch
    // sink off, so an unshown popup neither darkens the screen nor takes touches.
    auto* overlay = AddImage(root->transform(), "Overlay", "rounded", Color(0, 0, 0, 0), {0, 0}, placement.shade);
    auto* guard = overlay->gameObject().AddComponent<TouchSink>();
    guard->SetEnabled(false);
    rate->overlay = overlay;
    rate->guard = guard;

    auto* panelImage =
        AddImage(root->transform(), "Panel", "rounded", Color(0.96f, 0.96f, 0.98f, 1), {0, 0}, {940, 400});
    Transform& p = panelImage->transform();
    auto* question = AddText(p, "Question", "Enjoying Blueprint Racer?", 50, {0, -50}, {880, 70},
                             TextAnchor::MiddleCenter, {0.5f, 1});
    question->fontStyle = FontStyle::Bold;
    question->color = Color(0.12f, 0.14f, 0.2f, 1);
    auto* ask = AddText(p, "Ask", "Tap the stars to rate the game", 34, {0, -105}, {880, 50}, TextAnchor::MiddleCenter,
                        {0.5f, 1});
    ask->color = Color(0.35f, 0.38f, 0.45f, 1);

    auto* row = GameObject::Create("Stars", &p);
    Place(row, {0.5f, 0.5f}, {0, 5}, {640, 120});
    auto* stars = row->AddComponent<Stars>();
    stars->offColor = Color(0.78f, 0.8f, 0.85f, 1);
    stars->onColor = Color(1, 0.78f, 0.1f, 1);
    // Centres run -256, -128, 0, 128, 256; stars 112 wide leave 16 between neighbours within the
    // 640 row.
    for (int i = 0; i < 5; ++i)
        stars->stars[i] =
            AddImage(row->transform(), "Star", "star", stars->offColor, {-256.0f + 128 * i, 0}, {112, 112});
    stars->Paint();
    rate->stars = stars;

    TapButton* later = AddButton(p, "Later", Color(0.55f, 0.58f, 0.65f, 1), {-200, -135}, {300, 100});
    TapButton* rateButton = AddButton(p, "Rate", Color(0.2f, 0.72f, 0.32f, 1), {200, -135}, {300, 100});
    // The callbacks hold Refs and test them on each press, so a press after the manager or the
    // stars are gone does nothing.
    Ref<RateManager> manager(rate);
    Ref<Stars> picked(stars);
    rate->closeButton = later;
    rate->rateButton = rateButton;
    later->OnButtonPress.Wire([manager] {
        if (RateManager* m = manager.get()) m->Hide();
    });
    // The stars decide through the condition whether the press may count; Rate itself is wired
    // separately below.
    rateButton->Checks.Wire([picked](Condition& c) {
        if (Stars* s = picked.get()) s->CanRate(c);
    });
    rateButton->OnButtonPress.Wire([manager] {
        if (RateManager* m = manager.get()) m->Rate();
    });

    auto* appear = panelImage->gameObject().AddComponent<Appear>();
    appear->SetEnabled(false);
    rate->panel = appear;
    return rate;
}

}  // namespace Scenes::Services

}  // namespace Racer
