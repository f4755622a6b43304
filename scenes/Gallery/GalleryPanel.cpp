/*
 * Builds a static sample sheet: one canvas, one scaled-down panel, and rows of buttons, bars,
 * switches, texts and icons placed on it at fixed coordinates. The helpers in the unnamed
 * namespace create the pieces and BuildGalleryPanel arranges them from top to bottom. The states
 * shown are fixed colours, offsets and fill amounts; no input handling is attached here. Creation
 * order matters where elements overlap, because later ones draw over earlier ones.
 */
#include "scenes/Gallery/GalleryPanel.h"

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "scenes/Widgets.h"
#include "scenes/Column.h"

namespace Racer {

namespace Scenes {

namespace {

using namespace Platform;
using namespace Platform::UI;

using Widgets::AddImage;
using Widgets::Place;

Text* AddText(Transform& parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
              Vector2 pos, Vector2 box, TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::white()) {
    return Widgets::AddText(parent, name, text, size, anchor, pos, box, {color, false, align});
}

// The push button's look: shadow, base and face, the face raised by its height when released.
void AddButton(Transform& parent, const std::string& caption, Color face, Vector2 pos, float raise) {
    auto* root = GameObject::Create(caption + " Button", &parent);
    Place(root, {0.5f, 0.5f}, pos, {240, 120});
    float h, s, v;
    // Working in HSV lets the base keep the face's hue and saturation at 70% of its brightness.
    Color::RGBToHSV(face, h, s, v);
    // The shadow's offset comes to about -10, so it shows roughly 4 units below the base at -6.
    AddImage(root->transform(), "Shadow", "rounded", Color(0, 0, 0, 0.3f), {0.5f, 0.5f}, {0, -0.67f * 6 - 6},
             {240, 110});
    AddImage(root->transform(), "Bottom", "rounded", Color::HSVToRGB(h, s, v * 0.7f), {0.5f, 0.5f}, {0, -6},
             {240, 110});
    // A raise of 6 puts the face at 0 and leaves a 6-unit strip of the base visible. A raise of 0
    // puts it at -6, exactly over the base. The label is the face's child and moves with it.
    auto* top = AddImage(root->transform(), "Top", "rounded", face, {0.5f, 0.5f}, {0, raise - 6}, {240, 110});
    auto* label = AddText(top->transform(), "Label", caption, 34, {0.5f, 0.5f}, {0, 0}, {230, 100});
    label->fontStyle = FontStyle::Bold;
    label->gameObject().AddComponent<Shadow>()->effectDistance = {2, -2};
}

}  // namespace

void BuildGalleryPanel() {
    auto* canvasObject = GameObject::Create("Gallery Canvas");
    auto* canvas = &UsePortraitColumn(*canvasObject->AddComponent<Canvas>());
    canvas->sortingOrder = 10;
    Transform& c = canvasObject->transform();

    // Scaled into the lower part of the screen so the world above stays in view.
    auto* panel = AddImage(c, "Panel", "rounded", Color(0.08f, 0.1f, 0.16f, 0.85f), {0.5f, 0.19f}, {0, 0}, {960, 1700});
    Transform& p = panel->transform();
    // Children inherit this scale, so the coordinates below are in the panel's own 960 x 1700
    // units. On the canvas it covers about 403 x 714.
    p.localScale = Vector3(0.42f, 0.42f, 1);

    // The title hangs from the panel's top edge, while the rows below are measured from its
    // centre.
    auto* title = AddText(p, "Title", "Interface gallery", 64, {0.5f, 1}, {0, -90}, {900, 100});
    title->fontStyle = FontStyle::Bold;
    auto* outline = title->gameObject().AddComponent<Outline>();
    outline->effectColor = Color(0.1f, 0.2f, 0.5f, 1);
    outline->effectDistance = {3, 3};

    // Button faces in the three states: released tint, pressed (value x 0.9), disabled grey.
    const Color tint(0.2f, 0.72f, 0.32f, 1);
    float h, s, v;
    Color::RGBToHSV(tint, h, s, v);
    AddButton(p, "Normal", tint, {-300, 560}, 6);
    // The tint's brightness drops from 0.72 to 0.648, and the zero raise lowers the face onto its
    // base.
    AddButton(p, "Pressed", Color::HSVToRGB(h, s, v * 0.9f), {0, 560}, 0);
    // With no saturation the hue has no effect, which gives an even grey of 0.67.
    AddButton(p, "Disabled", Color::HSVToRGB(h, 0, 0.67f), {300, 560}, 6);

    // A bar filled to 60 %.
    AddText(p, "Bar Label", "Progress 60%", 32, {0.5f, 0.5f}, {0, 430}, {800, 50}, TextAnchor::MiddleRight);
    AddImage(p, "Bar Background", "rounded", Color(0, 0, 0, 0.5f), {0.5f, 0.5f}, {0, 370}, {800, 56});
    // The fill is 20 units smaller than its background each way, leaving a 10-unit border. The
    // size is that of a full bar; at 0.6 about 468 of the 780 units are drawn.
    auto* fill = AddImage(p, "Bar Fill", nullptr, Color(1, 0.75f, 0.1f, 1), {0.5f, 0.5f}, {0, 370}, {780, 36});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.6f;

    // A radial fill at 30 %, like a cooldown.
    AddImage(p, "Radial Ring", "ring", Color(1, 1, 1, 0.3f), {0.5f, 0.5f}, {-250, 170}, {220, 220});
    auto* radial =
        AddImage(p, "Radial Fill", "circle", Color(0.3f, 0.6f, 1, 0.9f), {0.5f, 0.5f}, {-250, 170}, {180, 180});
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = static_cast<int>(Image::Origin360::Top);
    // 0.3 of the full circle is a sector of 108 degrees, starting at the top.
    radial->fillAmount = 0.3f;
    AddText(p, "Radial Label", "30%", 40, {0.5f, 0.5f}, {-250, 170}, {180, 80});

    // Switches, on and off.
    auto* on = AddImage(p, "Switch On", "rounded", Color(0.25f, 0.8f, 0.4f, 1), {0.5f, 0.5f}, {120, 220}, {180, 90});
    // The knob is anchored to the right edge and moved in by 45, half the switch's height, so its
    // 76-unit circle keeps a gap of 7. The off switch mirrors this from the left edge.
    AddImage(on->transform(), "Knob", "circle", Color::white(), {1, 0.5f}, {-45, 0}, {76, 76});
    auto* off = AddImage(p, "Switch Off", "rounded", Color(0.45f, 0.45f, 0.5f, 1), {0.5f, 0.5f}, {120, 110}, {180, 90});
    AddImage(off->transform(), "Knob", "circle", Color(0.9f, 0.9f, 0.9f, 1), {0, 0.5f}, {45, 0}, {76, 76});
    // One two-line text captions both switches; its y of 165 is midway between 220 and 110.
    AddText(p, "Switch Label", "Sound\nHaptics", 34, {0.5f, 0.5f}, {330, 165}, {200, 200}, TextAnchor::MiddleLeft);

    // Rich text with size spans.
    AddText(p, "Rank", "1<size=40>ST</size>", 110, {0.5f, 0.5f}, {-250, -100}, {300, 160});
    AddText(p, "Tier", "<size=30>Engine</size>\nTier 7", 44, {0.5f, 0.5f}, {60, -100}, {260, 160});
    // The literal is split after \x97 because a hex escape takes in every hex digit that follows,
    // and the 2 would become part of it.
    AddText(p, "Money",
            "Sell Back\n<size=26>$1.25K \xC3\x97"
            "2 \xE2\x82\xAC</size>",
            38, {0.5f, 0.5f}, {330, -100}, {280, 160});
    AddText(p, "Wrap",
            "A longer caption wraps inside its box, centred line by line, and stays legible at any screen size.", 30,
            {0.5f, 0.5f}, {0, -290}, {820, 140}, TextAnchor::MiddleCenter, Color(0.85f, 0.9f, 1, 1));

    // The icons.
    const char* icons[] = {"padlock", "ad", "coin", "star", "nitro", "checker"};
    // Colours and icon names are paired by index, so both arrays and the loop's bound of 6 must
    // change together.
    const Color iconColors[] = {Color(1, 1, 1, 0.8f),     Color(1, 0.6f, 0.1f, 1), Color::white(),
                                Color(1, 0.85f, 0.1f, 1), Color::white(),          Color::white()};
    for (int i = 0; i < 6; ++i) {
        // Six steps of 150 run from -375 to 375, which centres the row on the panel.
        const float x = -375 + i * 150.0f;
        AddImage(p, icons[i], icons[i], iconColors[i], {0.5f, 0.5f}, {x, -480}, {120, 120});
        AddText(p, std::string(icons[i]) + " Label", icons[i], 26, {0.5f, 0.5f}, {x, -570}, {150, 40});
    }

    // The tutorial's pointing hand, last so it draws over everything.
    AddImage(p, "Hand", "hand", Color::white(), {0.5f, 0.5f}, {-240, 470}, {150, 150});
}

}  // namespace Scenes

}  // namespace Racer
