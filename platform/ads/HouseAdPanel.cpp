/*
 * Builds the object tree of a full-screen advert and answers questions about it. Build assembles
 * canvas, backdrop, body and countdown ring, then attaches the panel component and hands it
 * references to the four parts it needs later. From then on SetCountdown writes to the ring and
 * its text, while HitsClose and HitsBody test a screen point against the stored rectangles. The
 * panel keeps no time and takes no decisions: its caller supplies the seconds left and acts on the
 * hits.
 */
#include "platform/ads/HouseAdPanel.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace Platform::Ads {
namespace {

using namespace Platform::UI;
using Widgets::AddImage;
using Widgets::AddText;
using Widgets::Place;

// Anchor for parts placed by their offset from the middle of the parent. Build also uses {0.5f, 1}
// for the top middle and {1, 1} for the upper-right corner.
const Vector2 kCentre{0.5f, 0.5f};
// The advert covers the game: its images take the touches on them and fill their rectangles.
const Widgets::ImageStyle kCovering{true, false};
const Widgets::TextStyle kPlain{Color::white(), false};
const Widgets::TextStyle kBold{Color::white(), true};

// A little road scene: sky, sun, a hill, the road with a chequered finish and a car on it.
void AddPicture(Transform& parent) {
    // The parts below are children of this frame, with offsets from its centre, listed from back
    // to front. The road, 150 high at -200, spans -275 to -125 and so stays inside the frame's
    // lower edge at -280.
    auto* frame =
        AddImage(parent, "Picture", "rounded", Color(0.42f, 0.72f, 0.95f, 1), kCentre, {0, 60}, {780, 560}, kCovering);
    Transform& p = frame->transform();
    AddImage(p, "Sun", "circle", Color(1, 0.85f, 0.3f, 1), kCentre, {230, 160}, {150, 150}, kCovering);
    AddImage(p, "Hill", "circle", Color(0.35f, 0.68f, 0.35f, 1), kCentre, {-170, -100}, {360, 330}, kCovering);
    AddImage(p, "Road", "rounded", Color(0.25f, 0.26f, 0.3f, 1), kCentre, {0, -200}, {760, 150}, kCovering);
    AddImage(p, "Finish", "checker", Color::white(), kCentre, {290, -200}, {70, 150}, kCovering);
    // The wheels at x -140 and 60 sit evenly about the body's centre at -40, so moving the car
    // means shifting all five parts by the same amount.
    AddImage(p, "Car Body", "rounded", Color(0.92f, 0.25f, 0.2f, 1), kCentre, {-40, -110}, {300, 90}, kCovering);
    AddImage(p, "Car Cabin", "rounded", Color(0.85f, 0.2f, 0.18f, 1), kCentre, {-60, -50}, {170, 70}, kCovering);
    // Shares the cabin's centre and is smaller, so it has to come after the cabin to be seen on
    // it.
    AddImage(p, "Window", "rounded", Color(0.75f, 0.9f, 1, 1), kCentre, {-60, -50}, {130, 44}, kCovering);
    AddImage(p, "Rear Wheel", "circle", Color(0.1f, 0.1f, 0.12f, 1), kCentre, {-140, -160}, {90, 90}, kCovering);
    AddImage(p, "Front Wheel", "circle", Color(0.1f, 0.1f, 0.12f, 1), kCentre, {60, -160}, {90, 90}, kCovering);
    AddImage(p, "Star", "star", Color(1, 0.9f, 0.2f, 1), kCentre, {-280, 170}, {110, 110}, kCovering);
    AddImage(p, "Coin", "coin", Color(1, 0.8f, 0.2f, 1), kCentre, {120, 60}, {80, 80}, kCovering);
}

}  // namespace

HouseAdPanel* HouseAdPanel::Build(const std::string& title, const std::string& tagline, bool rewarded) {
    auto* root = GameObject::Create("House Advert");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    Transform& c = root->transform();

    auto* backdrop =
        AddImage(c, "Backdrop", nullptr, Color(0.04f, 0.05f, 0.09f, 0.97f), kCentre, {0, 0}, {0, 0}, kCovering);
    // The size given above is zero; the backdrop gets its extent from this call.
    backdrop->rectTransform().Stretch();

    auto* bodyImage =
        AddImage(c, "Body", "rounded", Color(0.15f, 0.19f, 0.3f, 1), kCentre, {0, -40}, {920, 1400}, kCovering);
    Transform& b = bodyImage->transform();
    AddText(b, "Kind", rewarded ? "Rewarded advert" : "Advert", 34, {0.5f, 1}, {0, -50}, {860, 50}, kPlain);
    auto* t = AddText(b, "Title", title, 80, {0.5f, 1}, {0, -150}, {860, 120}, kBold);
    t->gameObject().AddComponent<Shadow>()->effectDistance = {3, -3};
    AddPicture(b);
    AddText(b, "Tagline", tagline, 42, kCentre, {0, -330}, {820, 130}, kPlain);
    auto* call =
        AddImage(b, "Call", "rounded", Color(0.2f, 0.72f, 0.32f, 1), kCentre, {0, -520}, {520, 140}, kCovering);
    AddText(call->transform(), "Label", "PLAY NOW", 56, kCentre, {0, 0}, {500, 120}, kBold);

    auto* ringObject = GameObject::Create("Countdown", &c);
    // One rectangle serves as countdown and close button. It can be hit from the start; the
    // refusal during the countdown comes from HouseAdSdk::Close.
    auto* close = Place(ringObject, {1, 1}, {-110, -110}, {150, 150});
    // A faint full ring that stays as the track while the bright one over it empties.
    AddImage(ringObject->transform(), "Ring Back", "ring", Color(1, 1, 1, 0.25f), kCentre, {0, 0}, {150, 150},
             kCovering);
    auto* ringImage =
        AddImage(ringObject->transform(), "Ring", "ring", Color::white(), kCentre, {0, 0}, {150, 150}, kCovering);
    ringImage->type = Image::Type::Filled;
    ringImage->fillMethod = Image::FillMethod::Radial360;
    ringImage->fillOrigin = static_cast<int>(Image::Origin360::Top);
    // Empty until the first SetCountdown, which the caller makes right after Build.
    auto* countText = AddText(ringObject->transform(), "Count", "", 56, kCentre, {0, 0}, {140, 140}, kBold);

    auto* panel = root->AddComponent<HouseAdPanel>();
    panel->ring = ringImage;
    panel->count = countText;
    panel->closeArea = close;
    panel->body = &bodyImage->rectTransform();
    return panel;
}

void HouseAdPanel::SetCountdown(float left, float length) {
    // A length of zero or less gives an empty ring instead of a division by zero.
    if (Image* r = ring.get()) r->fillAmount = length > 0 ? std::clamp(left / length, 0.0f, 1.0f) : 0.0f;
    // Rounding up keeps 0 from being shown: with 4.2 of 5 seconds left the ring is 0.84 full and
    // reads "5", at 0.1 it reads "1", and at 0 it becomes "X".
    if (Text* t = count.get()) t->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "X";
}

// A reference that no longer yields a rectangle counts as a miss.
bool HouseAdPanel::HitsClose(const Vector2& p) const {
    RectTransform* rt = closeArea.get();
    return rt && rt->ContainsScreenPoint(p);
}

bool HouseAdPanel::HitsBody(const Vector2& p) const {
    RectTransform* rt = body.get();
    return rt && rt->ContainsScreenPoint(p);
}

}  // namespace Platform::Ads
