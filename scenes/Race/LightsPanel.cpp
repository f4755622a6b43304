#include "scenes/Race/LightsPanel.h"

#include "platform/runtime/Application.h"
#include "platform/ui/CanvasGroup.h"
#include "race/management/Lights.h"
#include "race/management/RaceBegin.h"
#include "scenes/Race/RaceHudPanel.h"
#include "scenes/Race/RaceWidgets.h"
#include "ui/StartPanel.h"
#include "ui/TapHoldMovement.h"
#include "ui/TouchMovement.h"

namespace Racer::Scenes {

using namespace Platform;
using namespace Platform::UI;
using namespace RaceWidgets;

RaceBegin* BuildLightsPanel(Transform& canvas) {
    auto* go = GameObject::Create("Race Begin", &canvas);
    Place(go, {0.5f, 0.5f}, {0, 380}, {0, 0});
    auto* begin = go->AddComponent<RaceBegin>();
    auto* lightsGo = GameObject::Create("Lights", &go->transform());
    Place(lightsGo, {0.5f, 0.5f}, {0, 0}, {460, 200});
    lightsGo->transform().localScale = {0, 0, 0};
    auto* lights = lightsGo->AddComponent<Lights>();
    Transform& l = lightsGo->transform();
    // The rays first, so the lamps draw over them.
    lights->rays = AddImage(l, "Rays", "star", Color::white(), {0.5f, 0.5f}, {0, 0}, {260, 260});
    lights->rays->transform().localScale = {0, 0, 0};
    AddImage(l, "Housing", "rounded", Color(0.08f, 0.08f, 0.1f, 0.95f), {0.5f, 0.5f}, {0, 0}, {460, 170});
    // The lamps start in the component's own `off` colour, which is why Lights is added first.
    // Their colour is their state: the race's start sounds compare it with `red`, `yellow` and
    // `green` to tell which lamp is lit.
    lights->redLight = AddImage(l, "Red", "circle", lights->off, {0.5f, 0.5f}, {-140, 0}, {120, 120});
    lights->yellowLight = AddImage(l, "Yellow", "circle", lights->off, {0.5f, 0.5f}, {0, 0}, {120, 120});
    lights->greenLight = AddImage(l, "Green", "circle", lights->off, {0.5f, 0.5f}, {140, 0}, {120, 120});
    lights->label = AddText(l, "Label", "", 96, {0.5f, 0.5f}, {0, -170}, {600, 120});
    begin->lights = lights;
    return begin;
}

namespace {
// The finger's press over a cycle: down quickly, held, lifted, then resting.
float Pressed(float u) {
    if (u < 0.15f) return u / 0.15f;
    if (u < 0.55f) return 1;
    if (u < 0.7f) return (0.7f - u) / 0.15f;
    return 0;
}
}  // namespace

StartPanel* BuildStartPanel(const RaceHud& hud, Settings::Steering steering) {
    GameObject& help = hud.instructions->gameObject();
    auto* start = help.AddComponent<StartPanel>();
    start->message = hud.hint;
    if (Text* keys = hud.keys) {
        keys->text = Settings::KeysHint();
        start->keys = &keys->transform().parent()->gameObject();
    }
    // A desktop build has a keyboard; in a browser the keys show once one is pressed.
    start->keyboard = !Application::isMobilePlatform() && !Application::isBrowser();
    Transform* handT = help.transform().Find("Hand");
    Image* hand = handT ? handT->gameObject().GetComponent<Image>() : nullptr;
    start->touch = hand;
    if (!hand) return start;
    RectTransform& r = hand->rectTransform();
    if (steering == Settings::Steering::TapAndHold) {
        // Held down the car speeds up; lifted it slows, so the hint presses and lets go.
        auto* press = hand->gameObject().AddComponent<TapHoldMovement>();
        press->speed = 0.8f;
        press->horizontal = [](float u) { return -8 * Pressed(u); };
        press->vertical = [](float u) { return -24 * Pressed(u); };
    } else {
        // Dragging (or the stick under the finger) steers: from left of centre to right of it.
        r.anchoredPosition.x -= 110;
        auto* drag = hand->gameObject().AddComponent<TouchMovement>();
        drag->range = {220, 0};
        drag->speed = 0.5f;
    }
    return start;
}

}  // namespace Racer::Scenes
