/*
 * Builds the hidden-at-first result panel and hands its parts to EndPanel and LuckyWheel through
 * their public pointers. The caller gets the EndPanel back and adds the listeners to its buttons.
 * Siblings draw in the order they are made, so the overlay comes first, and the gauge plate goes
 * in before the zones and the needle.
 */
#include "scenes/Race/EndPanelView.h"

#include <cmath>

#include "race/management/EndPanel.h"
#include "race/management/LuckyWheel.h"
#include "scenes/Race/RaceWidgets.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace RaceWidgets;

namespace {

// The wheel's face: five zones over the needle's swing of -85..85 degrees, drawn as wedges of
// small discs along the arc, the zone bounds at 24 and 66 degrees.
void DrawZones(Transform& wheel) {
    struct Zone {
        float from, to;
        Color color;
        const char* label;
    };
    // The table only paints the face: LuckyWheel is given the needle and nothing else from here,
    // so a bound or label changed here does not change the multiplier it reports.
    const Zone zones[] = {{-90, -66, Color(0.95f, 0.45f, 0.2f, 1), "x3"},
                          {-66, -24, Color(0.3f, 0.6f, 1, 1), "x2"},
                          {-24, 24, Color(1, 0.8f, 0.15f, 1), "x4"},
                          {24, 66, Color(0.3f, 0.6f, 1, 1), "x2"},
                          {66, 90, Color(0.95f, 0.45f, 0.2f, 1), "x3"}};
    const float radius = 230;
    for (const Zone& z : zones) {
        // The insets keep disc centres off the bounds: -24..24 gives -22, -18 and so on up to 22,
        // twelve discs. At radius 230 a step of 4 degrees is about 16 units, so the 44-unit discs
        // overlap into a band.
        for (float a = z.from + 2; a < z.to - 1; a += 4) {
            const float r = a * 3.14159265f / 180;
            AddImage(wheel, "Zone", "circle", z.color, {0.5f, 0}, {-std::sin(r) * radius, std::cos(r) * radius},
                     {44, 44});
        }
        // Zero is straight up and positive angles lean left, as a positive z rotation does: the
        // zone 24..66 has its middle at 45, so its label sits at about (-113, 113).
        const float mid = (z.from + z.to) / 2 * 3.14159265f / 180;
        AddText(wheel, z.label, z.label, 40, {0.5f, 0}, {-std::sin(mid) * 160, std::cos(mid) * 160}, {90, 50});
    }
}

}  // namespace

EndPanel* BuildEndPanel(Transform& canvas) {
    auto* go = GameObject::Create("End Panel", &canvas);
    Place(go, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    auto* panel = go->AddComponent<EndPanel>();
    Transform& p = go->transform();
    // The overlay and both texts start at alpha 0 and stay unseen until it is raised.
    panel->overlay = AddImage(p, "Overlay", nullptr, Color(0, 0, 0, 0), {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    panel->title = AddText(p, "Title", "", 120, {0.5f, 0.5f}, {0, 560}, {1000, 160}, Color(1, 0.9f, 0.3f, 0));
    panel->subtitle = AddText(p, "Subtitle", "", 72, {0.5f, 0.5f}, {0, 420}, {1000, 110}, Color(1, 1, 1, 0));

    auto* wheelGo = GameObject::Create("Lucky Wheel", &p);
    Place(wheelGo, {0.5f, 0.5f}, {0, -40}, {520, 300});
    auto* wheel = wheelGo->AddComponent<LuckyWheel>();
    wheel->SetEnabled(false);
    // A plate under the gauge, so its zones and needle read over the car and the road; it
    // grows in with the wheel.
    AddImage(wheelGo->transform(), "Gauge Plate", "rounded", Color(0.06f, 0.08f, 0.14f, 0.94f), {0.5f, 0}, {0, 125},
             {600, 330});
    DrawZones(wheelGo->transform());
    auto* pivot = GameObject::Create("Needle Pivot", &wheelGo->transform());
    Place(pivot, {0.5f, 0}, {0, 0}, {0, 0});
    auto* needle = AddImage(pivot->transform(), "Needle", nullptr, Color::white(), {0.5f, 0.5f}, {0, 0}, {14, 250});
    // Pivoting at its foot makes the needle turn about the hub, which is also the centre of the
    // zones' arc.
    needle->rectTransform().pivot = {0.5f, 0};
    AddImage(pivot->transform(), "Hub", "circle", Color::white(), {0.5f, 0.5f}, {0, 0}, {50, 50});
    wheel->needle = &pivot->transform();
    panel->luckyWheel = wheel;

    panel->rewardButton =
        AddButton(p, "Claim Button", "CLAIM", Color(0.2f, 0.75f, 0.3f, 1), {0.5f, 0.5f}, {0, -330}, {520, 150}, 52);
    AddImage(panel->rewardButton->transform(), "Ad", "ad", Color::white(), {0, 0.5f}, {60, 6}, {80, 80});
    // Same place and size as the claim button, so the two are alternatives: shown together, this
    // one would cover it.
    panel->retryButton =
        AddButton(p, "Retry Button", "RETRY", Color(0.95f, 0.55f, 0.15f, 1), {0.5f, 0.5f}, {0, -330}, {520, 150}, 52);
    AddImage(panel->retryButton->transform(), "Ad", "ad", Color::white(), {0, 0.5f}, {60, 6}, {80, 80});
    panel->button = AddButton(p, "Continue Button", "CONTINUE", Color(0.5f, 0.5f, 0.58f, 1), {0.5f, 0.5f}, {0, -520},
                              {400, 110}, 40);
    return panel;
}

}  // namespace Racer::Scenes
