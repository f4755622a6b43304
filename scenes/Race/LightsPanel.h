#pragma once
// The start lights over the track: three lamps in a housing, the rays behind the lit one and
// the word under them, on the countdown's object. And the panel before play: the display's
// hand and steering line, which fade once the car is under way.
#include "settings/Settings.h"

namespace Platform {
class Transform;
}
namespace Racer {
class RaceBegin;
class StartPanel;
}  // namespace Racer

namespace Racer::Scenes {

struct RaceHud;

RaceBegin* BuildLightsPanel(Platform::Transform& canvas);

// The hand of the instructions shows the gesture of the chosen steering: a drag from side to
// side, or a press held and let go.
StartPanel* BuildStartPanel(const RaceHud& hud, Settings::Steering steering);

}  // namespace Racer::Scenes
