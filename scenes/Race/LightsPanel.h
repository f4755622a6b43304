#pragma once
// The start lights over the track: three lamps in a housing, the rays behind the lit one and
// the word under them, on the countdown's object.
namespace Platform {
class Transform;
}
namespace Racer {
class RaceBegin;
}

namespace Racer::Scenes {

RaceBegin* BuildLightsPanel(Platform::Transform& canvas);

}  // namespace Racer::Scenes
