/*
 * Builds the race's display as a tree of objects under one canvas and returns pointers to the
 * parts that the scene later connects to the cars, the race flow and the sounds. Components such
 * as RaceHeader and BoosterTracker are given their images and texts here, but their cars come from
 * the scene. The joystick ring and the quit question are built by separate calls on the same
 * canvas, and since later siblings draw on top, the order of those calls decides what covers what.
 */
#include "scenes/Race/RaceHudPanel.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "race/management/BoosterTracker.h"
#include "race/management/DamageScreen.h"
#include "race/management/RaceHeader.h"
#include "race/management/speedOMeter.h"
#include "scenes/Race/RaceWidgets.h"
#include "ui/JoystickUI.h"
#include "ui/QuestionBox.h"
#include "ui/TouchProvider.h"
#include "scenes/Column.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace RaceWidgets;

RaceHud BuildRaceHud() {
    RaceHud hud;
    hud.canvas = GameObject::Create("Race Canvas");
    UsePortraitColumn(*hud.canvas->AddComponent<Canvas>()).sortingOrder = 10;
    hud.canvas->AddComponent<TouchProvider>();
    Transform& c = hud.canvas->transform();

    // Drawn first: the flash and the freeze tint lie under the controls.
    auto* flash = AddImage(c, "Damage", nullptr, Color(1, 0, 0, 0), {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    hud.damage = flash->gameObject().AddComponent<DamageScreen>();
    // Fully transparent until the race raises its alpha; the oversized square reaches past the
    // edges of the column.
    hud.pauseOverlay =
        AddImage(c, "Pause Overlay", nullptr, Color(0.05f, 0.08f, 0.2f, 0), {0.5f, 0.5f}, {0, 0}, {4000, 4000});

    // The header: a bar of 320 units with the player's fill, the opponent's blip and the rank.
    auto* headerBack = AddImage(c, "Header", "rounded", Color(0, 0, 0, 0.45f), {0.5f, 1}, {0, -120}, {420, 90});
    hud.header = headerBack->gameObject().AddComponent<RaceHeader>();
    Transform& h = headerBack->transform();
    AddImage(h, "Bar", "rounded", Color(1, 1, 1, 0.25f), {0.5f, 0.5f}, {-30, 0}, {330, 26});
    // The fill is 320 wide inside a 330 bar, leaving a rim of 5 at each end. Centred on -30, it
    // runs from -190 to 130, and the flag at 145 stands just beyond its end.
    auto* fill = AddImage(h, "Progress", nullptr, Color(0.3f, 0.85f, 1, 1), {0.5f, 0.5f}, {-30, 0}, {320, 18});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    hud.header->progress = fill;
    // A point without size at the fill's left end, so the blip's x counts units travelled along
    // the bar: 0 is the start, 320 the finish, and 160 lands on -30, the bar's middle. Moving or
    // resizing the bar means moving this too.
    auto* track = GameObject::Create("Blip Track", &h);
    Place(track, {0.5f, 0.5f}, {-190, 0}, {0, 0});
    hud.header->opponentBlip =
        AddImage(track->transform(), "Opponent", "circle", Color(1, 0.35f, 0.3f, 1), {0.5f, 0.5f}, {0, 0}, {30, 30});
    AddImage(h, "Flag", "checker", Color::white(), {0.5f, 0.5f}, {145, 0}, {26, 26});
    hud.header->rank = AddText(h, "Rank", "2<size=40>ND</size>", 64, {1, 0.5f}, {80, 0}, {140, 90});

    // The bottom controls: speedometer, nitro, forfeit.
    hud.bottom = GameObject::Create("Bottom", &c);
    Place(hud.bottom, {0.5f, 0}, {0, 200}, {1080, 400});
    Transform& b = hud.bottom->transform();
    auto* dial = AddImage(b, "Speedometer", "circle", Color(0, 0, 0, 0.5f), {0, 0}, {200, 190}, {300, 300});
    hud.meter = dial->gameObject().AddComponent<speedOMeter>();
    // Both gauges are rings that fill round from the bottom and start empty. The boost ring is the
    // larger, 290 against 250, so it shows as a rim around the speed ring made after it.
    auto arc = [&](const char* name, Color color, float size) {
        auto* a = AddImage(dial->transform(), name, "ring", color, {0.5f, 0.5f}, {0, 0}, {size, size});
        a->type = Image::Type::Filled;
        a->fillMethod = Image::FillMethod::Radial360;
        a->fillOrigin = static_cast<int>(Image::Origin360::Bottom);
        a->fillAmount = 0;
        return a;
    };
    hud.meter->boost = arc("Boost", Color(1, 0.55f, 0.1f, 1), 290);
    hud.meter->filler = arc("Speed", Color(0.3f, 0.85f, 1, 1), 250);
    auto* needle =
        AddImage(dial->transform(), "Needle", nullptr, Color(1, 0.3f, 0.2f, 1), {0.5f, 0.5f}, {0, 0}, {8, 120});
    // The foot sits on the dial's centre and the needle turns about it; at 120 long, its tip stays
    // just within the speed ring's radius of 125.
    needle->rectTransform().pivot = {0.5f, 0};
    hud.meter->needle = needle;
    hud.meter->text = AddText(dial->transform(), "Number", "0", 72, {0.5f, 0.5f}, {0, -40}, {220, 90});
    AddText(dial->transform(), "Unit", "km/h", 28, {0.5f, 0.5f}, {0, -95}, {200, 40}, Color(1, 1, 1, 0.7f));

    hud.nitroButton =
        AddButton(b, "Nitro Button", "NITRO", Color(1, 0.5f, 0.1f, 1), {1, 0}, {-190, 160}, {260, 200}, 44);
    Transform& n = hud.nitroButton->transform();
    auto* widget = GameObject::Create("Booster", &n);
    Place(widget, {0.5f, 1}, {0, 40}, {240, 60});
    hud.boosters = widget->AddComponent<BoosterTracker>();
    hud.boosters->frame = &widget->transform();
    auto* can = AddImage(widget->transform(), "Can", "nitro", Color::white(), {0, 0.5f}, {30, 0}, {60, 60});
    hud.boosters->top = &can->transform();
    // A stock of two or three digits stays on one line: the count never wraps under itself.
    hud.boosters->counter = AddText(widget->transform(), "Count", "1", 44, {0, 0.5f}, {96, 0}, {72, 60});
    hud.boosters->counter->horizontalOverflow = Platform::UI::Text::HorizontalWrapMode::Overflow;
    // The widget is 240 wide: the can takes 0 to 60, the count's box 60 to 132 and this bar 139 to
    // 235. The fill is 10 narrower than the bar, which leaves a rim of 5 at each end.
    AddImage(widget->transform(), "Bar", "rounded", Color(0, 0, 0, 0.5f), {1, 0.5f}, {-53, 0}, {96, 22});
    auto* bar = AddImage(widget->transform(), "Fill", nullptr, Color(1, 0.6f, 0.1f, 1), {1, 0.5f}, {-53, 0}, {86, 14});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    hud.boosters->filler = bar;
    auto* badge = AddImage(n, "Ad", "ad", Color::white(), {1, 1}, {-20, -20}, {70, 70});
    hud.boosters->ads = badge;
    hud.boosters->button = hud.nitroButton;
    // A child of the canvas, pinned to its top left corner, so hiding the bottom group leaves it
    // in place; the scene hides it separately at the finish.
    hud.forfeitButton =
        AddButton(c, "Forfeit Button", "QUIT", Color(0.55f, 0.55f, 0.6f, 1), {0, 1}, {110, -120}, {160, 90}, 34);
    hud.boosters->forfeitButton = hud.forfeitButton;

    // Under the cars, above the bottom controls; the lines on a plate, so they read over the road.
    auto* help = GameObject::Create("Instructions", &c);
    Place(help, {0.5f, 0.5f}, {0, -330}, {960, 300});
    // One group over the plates, the hand and the lines lets them fade together. BuildStartPanel
    // adds its StartPanel to this object and looks up the child named "Hand", so that name must
    // stay.
    hud.instructions = help->AddComponent<CanvasGroup>();
    const Color plate(0, 0, 0, 0.45f);
    // The plate spans -50 to 80. The hand's lower edge rests at 115 and a press drops it by 24 to
    // 91, still above the plate.
    AddImage(help->transform(), "Plate", "rounded", plate, {0.5f, 0.5f}, {0, 15}, {1000, 130});
    // Above the plate, clear of its lines even at the bottom of its press.
    AddImage(help->transform(), "Hand", "hand", Color::white(), {0.5f, 0.5f}, {0, 175}, {120, 120});
    // The lines themselves follow the steering mode and the keyboard; the scene writes them.
    hud.hint = AddText(help->transform(), "Text", "", 44, {0.5f, 0.5f}, {0, 15}, {940, 110});
    Transform& keys =
        AddImage(help->transform(), "Keys", "rounded", plate, {0.5f, 0.5f}, {0, -100}, {1000, 100})->transform();
    // This text must stay a direct child of the keys' plate: BuildStartPanel takes the text's
    // parent as the object to show or hide.
    hud.keys = AddText(keys, "Text", "", 36, {0.5f, 0.5f}, {0, 0}, {940, 90}, Color(1, 0.9f, 0.55f, 1));
    return hud;
}

JoystickUI* BuildJoystickRing(Transform& canvas) {
    auto* stick = GameObject::Create("Joystick", &canvas);
    Place(stick, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* ring = AddImage(stick->transform(), "Ring", "ring", Color(1, 1, 1, 0.6f), {0.5f, 0.5f}, {0, 0}, {220, 220});
    auto* knob = AddImage(ring->transform(), "Knob", "circle", Color(1, 1, 1, 0.85f), {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto* joystick = stick->AddComponent<JoystickUI>();
    joystick->circle = ring;
    joystick->indicator = knob;
    // Only the images are switched off; the objects stay active. The knob is a child of the ring
    // and moves with it, but has an image of its own, so each needs switching.
    ring->SetEnabled(false);
    knob->SetEnabled(false);
    return joystick;
}

// The QuestionBox sits on a root that stays active, while what is seen hangs under a separate box
// that starts inactive. Hiding the box therefore never switches off the component that has to
// bring it back. The question's text is empty here and comes with the call to Ask.
QuestionBox* BuildQuitQuestion(Transform& canvas) {
    auto* root = GameObject::Create("Quit Question", &canvas);
    Place(root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* question = root->AddComponent<QuestionBox>();
    auto* box = GameObject::Create("Box", &root->transform());
    Place(box, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The shade dims the race beneath, which slows to its pause pace while the question is up.
    AddImage(box->transform(), "Shade", nullptr, Color(0, 0, 0, 0.55f), {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    Transform& card =
        AddImage(box->transform(), "Card", "rounded", Color(0.16f, 0.19f, 0.28f, 1), {0.5f, 0.5f}, {0, 0}, {780, 420})
            ->transform();
    question->question = AddText(card, "Question", "", 44, {0.5f, 0.5f}, {0, 70}, {720, 200});
    // The listeners hold a plain pointer to the QuestionBox; the buttons are its descendants, so
    // they are not meant to outlive it.
    AddButton(card, "Yes Button", "QUIT", Color(0.85f, 0.3f, 0.25f, 1), {0.5f, 0.5f}, {-160, -120}, {260, 110})
        ->OnButtonPress.AddListener([question] { question->Answer(true); });
    AddButton(card, "No Button", "RACE ON", Color(0.2f, 0.72f, 0.32f, 1), {0.5f, 0.5f}, {160, -120}, {260, 110})
        ->OnButtonPress.AddListener([question] { question->Answer(false); });
    question->box = box;
    // Deactivated last, once the card and its buttons are in place, so the race opens without the
    // question showing.
    box->SetActive(false);
    return question;
}

}  // namespace Racer::Scenes
