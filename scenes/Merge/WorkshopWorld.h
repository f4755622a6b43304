#pragma once
// The workshop's world: the main camera, the sun, the treadmill with its ground segments and
// scenery slots, the environment manager with the places, the horse on the verge and the world
// bend.
namespace Racer {
class EnvironmentManager;
class Horse;
class Treadmill;
}  // namespace Racer

namespace Platform {
class Camera;
class Transform;
}  // namespace Platform

namespace Racer::Scenes {

struct WorkshopWorld {
    Platform::Camera* camera = nullptr;
    Treadmill* treadmill = nullptr;
    EnvironmentManager* environment = nullptr;
    Platform::Transform* bendAnchor = nullptr;
    Horse* horse = nullptr;
};

WorkshopWorld BuildWorkshopWorld();

}  // namespace Racer::Scenes
