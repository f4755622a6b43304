#include "scenes/Settings/SettingsPanel.h"

#include <cmath>
#include <string>

#include "audio/ButtonSound.h"
#include "audio/GameAudio.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "save/SaveSystem.h"
#include "save/SavedValues.h"
#include "scenes/Widgets.h"
#include "settings/SaveTransfer.h"
#include "settings/Settings.h"
#include "tutorial/Tutorial.h"
#include "ui/SettingToggle.h"
#include "ui/StatusBar.h"
#include "ui/ToggleButton.h"
#include "ui/TouchGuard.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;

namespace {

const Color kOn(0.22f, 0.72f, 0.36f, 1);
// Also the neutral colour of Close and No.
const Color kOff(0.5f, 0.52f, 0.58f, 1);
const Color kAction(0.2f, 0.5f, 0.95f, 1);
// Marks Reset, and the Yes that agrees to replacing the current game.
const Color kDanger(0.88f, 0.3f, 0.28f, 1);

using Widgets::AddImage;
using Widgets::Place;

Text* AddText(Transform& parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
              Vector2 pos, Vector2 box, TextAnchor align = TextAnchor::MiddleCenter) {
    return Widgets::AddText(parent, name, text, size, anchor, pos, box, {Color::white(), true, align});
}

// A push button of the game's look that clicks when pressed.
template <class B = TapButton>
B* AddButton(Transform& parent, const std::string& name, const std::string& caption, Color face, Vector2 anchor,
             Vector2 pos, Vector2 size, int fontSize = 40) {
    GameObject* go = GameObject::Create(name, &parent);
    Place(go, anchor, pos, size);
    B* b = go->AddComponent<B>();
    const float h = b->buttonHeight;
    // The body is h shorter than the button. With size.y 100 and h 6 it is 94 tall, with the top
    // at 6, the base at -6 and the shadow at about -10.
    const Vector2 body(size.x, size.y - h);
    b->shadow =
        AddImage(go->transform(), "Shadow", "rounded", Color(0, 0, 0, 0.3f), {0.5f, 0.5f}, {0, -0.67f * h - h}, body);
    b->bottom = AddImage(go->transform(), "Bottom", "rounded", face, {0.5f, 0.5f}, {0, -h}, body);
    b->top = AddImage(go->transform(), "Top", "rounded", face, {0.5f, 0.5f}, {0, h}, body);
    Text* label = AddText(b->top->transform(), "Label", caption, fontSize, {0.5f, 0.5f}, {0, 0}, body);
    label->gameObject().AddComponent<Shadow>()->effectDistance = {2, -2};
    b->label = label;
    b->SetTint(face);
    go->AddComponent<ButtonSound>()->button = b;
    return b;
}

// A row of the page: its name on the left; returns the row's centre height.
float Row(Transform& card, const std::string& name, int index) {
    // Row 0 lies at 470 and each next one 130 lower, so row 6 is at -310. Callers number the rows
    // by hand; inserting one means renumbering those after it.
    const float y = 470 - index * 130.0f;
    AddText(card, name + " Caption", name, 46, {0.5f, 0.5f}, {-190, y}, {420, 100}, TextAnchor::MiddleLeft);
    return y;
}

// A dimming shield on `overlay`, which fades in to `dimming` as it shows.
void Guard(Image& overlay, float dimming) {
    auto* guard = overlay.gameObject().AddComponent<TouchGuard>();
    guard->overlay = &overlay;
    guard->dimming = dimming;
}

std::string VolumeText(float v) {
    // Rounds instead of truncating, so a volume stored a hair under 0.7 still reads 70%.
    return std::to_string(int(std::lround(v * 100))) + "%";
}

const char* NumbersText(Utility::Math::AmountStyle::Kind k) {
    // The choice is shown by example: one number written both ways.
    return k == Utility::Math::AmountStyle::Kind::Scientific ? "1.23e9" : "1.23B";
}

// A small gear drawn from a ring, a hub and eight teeth.
void DressGear(TapButton& b) {
    Transform& face = b.top->transform();
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees in radians. Tooth 2 is at 90 degrees, so it sits at (0, 30) and is
        // turned by 90; its 22 size takes it out to 41, past the ring's radius of 33.
        const float a = float(i) * 3.14159265f / 4.0f;
        Image* tooth = AddImage(face, "Tooth", "rounded", Color::white(), {0.5f, 0.5f},
                                {30 * std::cos(a), 30 * std::sin(a)}, {22, 22});
        tooth->transform().SetLocalEulerAngles(Vector3(0, 0, a * 57.29578f));
    }
    AddImage(face, "Ring", "ring", Color::white(), {0.5f, 0.5f}, {0, 0}, {66, 66});
    AddImage(face, "Hub", "circle", Color::white(), {0.5f, 0.5f}, {0, 0}, {44, 44});
    // Drawn last, over the hub, in the gear button's own face colour so that it looks cut through.
    // Change the two colours together.
    AddImage(face, "Hole", "circle", Color(0.16f, 0.2f, 0.3f, 1), {0.5f, 0.5f}, {0, 0}, {22, 22});
}

// The settings' root over the whole canvas with the panel, and the gear in the top-right corner.
SettingsPanel* RootAndGear(Transform& canvas, SettingsUi& ui) {
    GameObject* root = GameObject::Create("Settings", &canvas);
    Place(root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    SettingsPanel* panel = root->AddComponent<SettingsPanel>();
    ui.panel = panel;
    ui.gear = AddButton(root->transform(), "Gear", "", Color(0.16f, 0.2f, 0.3f, 0.9f), {1, 1}, {-90, -110}, {120, 120});
    DressGear(*ui.gear);
    ui.gear->OnButtonPress.AddListener([panel] { panel->Toggle(); });
    return panel;
}

// The page: a dimmed screen and a card with its title; returns the card.
Transform& PageAndCard(SettingsPanel& panel) {
    GameObject* page = GameObject::Create("Settings Page", &panel.transform());
    Place(page, {0.5f, 0.5f}, {0, 0}, {0, 0});
    page->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    panel.page = page;
    Image* dim = AddImage(page->transform(), "Dim", nullptr, Color(0, 0, 0, 0.55f), {0.5f, 0.5f}, {0, 0}, {0, 0});
    dim->rectTransform().SetAnchors({0, 0}, {1, 1});
    // It keeps the touches that miss the card from the workshop under the page.
    Guard(*dim, 0.55f);
    Transform& card = AddImage(page->transform(), "Card", "rounded", Color(0.1f, 0.13f, 0.2f, 0.97f), {0.5f, 0.5f},
                               {0, 0}, {900, 1420})
                          ->transform();
    AddText(card, "Title", "Settings", 72, {0.5f, 0.5f}, {0, 615}, {800, 110});
    return card;
}

const Vector2 kWide(300, 100);
constexpr float kRight = 230;

// An on/off switch stored under "Settings." + `name`: a green face, and over it the grey cover
// that shows while the switch is off, under a caption that says which. With nothing stored it
// starts on, as the sound settings read their keys. `apply` hears every setting of it.
SettingToggle* AddSwitch(Transform& card, const char* name, float y, std::function<void(bool)> apply) {
    GameObject* go = GameObject::Create(name, &card);
    Place(go, {0.5f, 0.5f}, {kRight, y}, kWide);
    Transform& t = go->transform();
    Image* face = AddImage(t, "Icon", "rounded", kOn, {0.5f, 0.5f}, {0, 0}, kWide);
    Image* cover = AddImage(t, "Indicator", "rounded", kOff, {0.5f, 0.5f}, {0, 0}, kWide);
    Text* caption = AddText(t, "Caption", "", 40, {0.5f, 0.5f}, {0, 0}, kWide);
    auto* toggle = go->AddComponent<SettingToggle>();
    toggle->startsOn = true;
    toggle->icon = face;
    toggle->indicator = cover;
    toggle->OnChange.AddListener([toggle, caption, apply] {
        caption->text = toggle->isOn() ? "On" : "Off";
        apply(toggle->isOn());
    });
    return toggle;
}

// The volume's bar under its value: it fills to the new level, and a drop leaves a trail that
// catches up.
StatusBar* VolumeBar(Transform& card, float y, float volume) {
    Image* back = AddImage(card, "Volume Bar", "rounded", Color::white(), {0.5f, 0.5f}, {kRight, y - 58}, {340, 14});
    back->preserveAspect = false;
    auto fill = [&](const char* name) {
        Image* i = AddImage(back->transform(), name, nullptr, Color::white(), {0.5f, 0.5f}, {0, 0}, {330, 8});
        i->preserveAspect = false;
        i->type = Image::Type::Filled;
        i->fillMethod = Image::FillMethod::Horizontal;
        i->fillAmount = volume;
        return i;
    };
    auto* bar = back->gameObject().AddComponent<StatusBar>();
    bar->background = back;
    bar->trace = fill("Trace");
    bar->filler = fill("Fill");
    bar->backgroundColor = Color(0, 0, 0, 0.45f);
    bar->traceColor = Color(1, 0.55f, 0.3f, 1);
    bar->fillColor = kAction;
    bar->_amount = volume;
    return bar;
}

// Sound on/off and its volume, and music on/off. The switches store under the sound settings'
// own keys, and the sound applies what they stored.
void SoundRows(Transform& card) {
    GameAudio& audio = GameAudio::Get();
    float y = Row(card, "Sound", 0);
    AddSwitch(card, "Sound", y, [](bool on) { GameAudio::Get().SetSoundOn(on); });
    y = Row(card, "Volume", 1);
    Text* volume = AddText(card, "Volume Value", VolumeText(audio.volume()), 44, {0.5f, 0.5f}, {kRight, y}, {140, 90});
    StatusBar* bar = VolumeBar(card, y, audio.volume());
    auto step = [volume, bar](float by) {
        GameAudio& a = GameAudio::Get();
        a.SetVolume(std::round((a.volume() + by) * 10) / 10);
        volume->text = VolumeText(a.volume());
        bar->SetAmount(a.volume());
        a.Play(Sound::Coin);  // a sample of the new level
    };
    AddButton(card, "Volume Down", "-", kAction, {0.5f, 0.5f}, {kRight - 125, y}, {90, 100}, 56)
        ->OnButtonPress.AddListener([step] { step(-0.1f); });
    AddButton(card, "Volume Up", "+", kAction, {0.5f, 0.5f}, {kRight + 125, y}, {90, 100}, 56)
        ->OnButtonPress.AddListener([step] { step(0.1f); });

    y = Row(card, "Music", 2);
    AddSwitch(card, "Music", y, [](bool on) { GameAudio::Get().SetMusicOn(on); });
}

// Vibration: the two-position toggle the driver reads (position 1 is on).
ToggleButton* VibrationRow(Transform& card) {
    const float y = Row(card, "Vibration", 3);
    GameObject* go = GameObject::Create(Settings::vibrationObject, &card);
    Place(go, {0.5f, 0.5f}, {kRight, y}, kWide);
    auto* toggle = go->AddComponent<ToggleButton>();
    toggle->count = 2;
    toggle->index = 1;  // on until the player turns it off
    toggle->themes = {ButtonTheme{"Off", kOff}, ButtonTheme{"On", kOn}};
    toggle->button = AddButton(go->transform(), "Vibration Button", "", kOn, {0.5f, 0.5f}, {0, 0}, kWide);
    return toggle;
}

// The steering of the race and the look of large numbers, each turned by its button.
void SteeringAndNumbersRows(Transform& card) {
    float y = Row(card, "Steering", 4);
    TapButton* steering = AddButton(card, "Steering Button", Settings::SteeringName(Settings::steering()), kAction,
                                    {0.5f, 0.5f}, {kRight, y}, {340, 100}, 36);
    steering->OnButtonPress.AddListener([steering] {
        const auto next = Settings::Steering((int(Settings::steering()) + 1) % Settings::steeringCount);
        Settings::SetSteering(next);
        steering->SetText(Settings::SteeringName(next));
    });

    y = Row(card, "Numbers", 5);
    TapButton* numbers = AddButton(card, "Numbers Button", NumbersText(Settings::numberFormat()), kAction, {0.5f, 0.5f},
                                   {kRight, y}, kWide);
    numbers->OnButtonPress.AddListener([numbers] {
        using Kind = Utility::Math::AmountStyle::Kind;
        const Kind next = Settings::numberFormat() == Kind::Suffixes ? Kind::Scientific : Kind::Suffixes;
        Settings::SetNumberFormat(next);
        numbers->SetText(NumbersText(next));
    });
}

// The saved game: export, import and reset, with the line that reports on them. After a
// replaced store the settings rows and the scene read it again (`afterLoad`).
void SavedGameRow(Transform& card, SettingsPanel* panel, std::function<void()> afterLoad) {
    const float y = Row(card, "Saved game", 6) - 120;
    Text* message = AddText(card, "Message", "", 24, {0.5f, 0.5f}, {0, y - 98}, {820, 84});
    message->color = Color(1, 0.9f, 0.6f, 1);
    panel->message = message;
    // After a replaced store: the settings rows, the persistent tutorial and the scene read it
    // again.
    auto reloaded = [afterLoad] {
        GameAudio::Get().Apply();
        Settings::Apply();
        if (Tutorial* t = Tutorial::Existing()) t->Reload();
        afterLoad();
    };
    // The live workshop is written first: the export holds what the player sees.
    AddButton(card, "Export Button", "Export", kAction, {0.5f, 0.5f}, {-280, y}, {250, 110})
        ->OnButtonPress.AddListener([panel] {
            if (SaveSystem* s = SaveSystem::Existing()) s->SaveData();
            panel->Say(SaveTransfer::Export().message);
        });
    AddButton(card, "Import Button", "Import", kAction, {0.5f, 0.5f}, {0, y}, {250, 110})
        ->OnButtonPress.AddListener([panel, reloaded] {
            const std::string file = SaveTransfer::LatestExport();
            if (file.empty()) {
                panel->Say("No export to import: export first, or place a file in the exports folder");
                return;
            }
            panel->Ask("Replace the game by the latest export?\nThe current one is kept as a backup.",
                       [panel, file, reloaded] {
                           const SaveTransfer::Result r = SaveTransfer::ImportFrom(file, SavedValues::Problem);
                           panel->Say(r.message);
                           if (r.ok) reloaded();
                       });
        });
    AddButton(card, "Reset Button", "Reset", kDanger, {0.5f, 0.5f}, {280, y}, {250, 110})
        ->OnButtonPress.AddListener([panel, reloaded] {
            panel->Ask("Start over from the beginning?\nThe current game is kept as a backup.", [panel, reloaded] {
                const SaveTransfer::Result r = SaveTransfer::ResetProgress();
                panel->Say(r.message);
                if (r.ok) reloaded();
            });
        });
}

// The question the import and the reset ask, over the card.
void ConfirmBox(SettingsPanel* panel) {
    GameObject* confirm = GameObject::Create("Confirm", &panel->page->transform());
    Place(confirm, {0.5f, 0.5f}, {0, 0}, {0, 0});
    confirm->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    Image* shade = AddImage(confirm->transform(), "Shade", nullptr, Color(0, 0, 0, 0.5f), {0.5f, 0.5f}, {0, 0}, {0, 0});
    shade->rectTransform().SetAnchors({0, 0}, {1, 1});
    Guard(*shade, 0.5f);  // the card's buttons wait for the answer
    Transform& box = AddImage(confirm->transform(), "Box", "rounded", Color(0.16f, 0.19f, 0.28f, 1), {0.5f, 0.5f},
                              {0, 0}, {780, 420})
                         ->transform();
    panel->question = AddText(box, "Question", "", 38, {0.5f, 0.5f}, {0, 70}, {720, 200});
    panel->confirm = confirm;
    AddButton(box, "Yes Button", "Yes", kDanger, {0.5f, 0.5f}, {-160, -120}, {260, 110})
        ->OnButtonPress.AddListener([panel] { panel->Answer(true); });
    AddButton(box, "No Button", "No", kOff, {0.5f, 0.5f}, {160, -120}, {260, 110})->OnButtonPress.AddListener([panel] {
        panel->Answer(false);
    });
    confirm->SetActive(false);
}

}  // namespace

SettingsUi BuildSettingsPanel(Transform& canvas, std::function<void()> afterLoad) {
    if (!afterLoad)
        afterLoad = [] {
            World& w = World::Current();
            if (w.activeSceneIndex() >= 0) w.LoadScene(w.activeSceneIndex());
        };
    SettingsUi ui;
    SettingsPanel* panel = RootAndGear(canvas, ui);
    Transform& card = PageAndCard(*panel);
    SoundRows(card);
    ui.vibration = VibrationRow(card);
    SteeringAndNumbersRows(card);
    SavedGameRow(card, panel, std::move(afterLoad));
    AddButton(card, "Close Button", "Close", kOff, {0.5f, 0.5f}, {0, -635}, {320, 110})
        ->OnButtonPress.AddListener([panel] { panel->Close(); });
    ConfirmBox(panel);
    return ui;
}

}  // namespace Racer::Scenes
