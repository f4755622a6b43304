/*
 * Builds the start lights and the countdown component that runs them. The group starts at zero
 * scale, so it stays invisible until it is scaled up, and the rays have a zero scale of their own
 * on top of that. The caller attaches its own listener to the returned RaceBegin.
 */
#include "scenes/Race/LightsPanel.h"

#include "race/management/Lights.h"
#include "race/management/RaceBegin.h"
#include "scenes/Race/RaceWidgets.h"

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

}  // namespace Racer::Scenes
