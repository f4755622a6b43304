#pragma once
// The race car as a template: the car with its three mounts (race parts of the workshop's
// meshes), its motor (a body with frozen rotation carrying a sphere and a hitbox), its model
// nodes, effects and look-ahead node. Built inert; the race set-up gives it a track, an input
// and a camera rig, then builds it from its tiers.
#include <array>
#include <optional>

#include "platform/math/Types.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace Racer {
class RaceCar;
class Follower;
}  // namespace Racer

namespace Racer::Scenes {

// Layers of the race: the road and the ramps count as ground.
inline constexpr int kRoadLayer = 8;
inline constexpr int kRampLayer = 14;
inline constexpr int kCarLayer = 10;

// The opponent's paint: its car in the workshop (and so its picture on the versus panel) and on
// the race track.
inline constexpr Platform::Color kOpponentPaint{0.85f, 0.15f, 0.12f};

struct RaceCarLook {
    std::array<int, 3> tiers{5, 5, 5};     // engine, wheels, body
    std::optional<Platform::Color> paint;  // the body in its own colour
};

Platform::GameObject* MakeRaceCar(const RaceCarLook& look);
// After the car is built: the body's renderers take the paint, if any.
void PaintBody(Platform::GameObject& car, const RaceCarLook& look);
// A chase camera that follows the car's look-ahead node; the car drives its offsets.
Follower* MakeChaseCamera(RaceCar& car);

}  // namespace Racer::Scenes
