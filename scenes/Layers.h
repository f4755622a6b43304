#pragma once
// The layers of a scene's screen panel, lowest first. A panel placed in a layer draws over, and
// takes touches before, every panel of a lower layer, and the panels of its own layer lie in the
// order they were made; so a scene's builders may run in any order and the picture stays the
// same. World labels (text in the 3D world) are drawn by the cameras, under every panel; the
// consent and house-advert dialogs are root panels of their own, drawn above the scene's.
#include <cstdint>

#include "platform/runtime/Behaviour.h"

namespace Platform {
class GameObject;
}

namespace Racer::Scenes {

enum class PanelLayer : std::int32_t {
    Hud = 0,     // labels, the shop, the race button, the timed rewards, the offline-income popup
    RacePanels,  // the workshop's opponent search and versus panel; the race's start lights and end panel
    Tutorial,    // the step bubbles and the hand, over the versus panel they point into
    Settings,    // the gear's page covers the tutorial's bubble and hand
    Modal,       // dialogs that ask for an answer: the rating prompt
    Cover,       // the black cover that lifts as the scene starts, over everything
};

// The layer a panel was placed in; a sibling without one counts as `Hud`.
class PanelLayerTag : public Platform::Behaviour {
public:
    PanelLayer layer = PanelLayer::Hud;
};

// Places `panel` (a child of the scene's panel) in `layer`: after every sibling of the same or a
// lower layer, before those of a higher one.
void PutInLayer(Platform::GameObject& panel, PanelLayer layer);

}  // namespace Racer::Scenes
