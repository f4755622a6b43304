/*
 * Hangs the driving effects on a car that already has its camera: speed lines under the camera,
 * landing effects on the car, and the in-view cap on the rig.
 */
#include "scenes/Track/CameraExtras.h"

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Track/CarInView.h"
#include "scenes/Track/LandingEffects.h"
#include "scenes/Track/SpeedLines.h"

using namespace Platform;

namespace Racer::Scenes {

void AddCameraExtras(RaceCar& car) {
    // Without a camera nothing is added, so the chase camera has to be made first.
    if (!car.cam) return;
    GameObject* lines = GameObject::Create("Speed Lines", &car.cam->transform());
    lines->AddComponent<SpeedLines>()->car = &car;
    auto* landing = car.gameObject().AddComponent<LandingEffects>();
    landing->car = &car;
    landing->camera = &car.cam->transform();
    if (car.dolly) {
        auto* inView = car.dolly->gameObject().AddComponent<CarInView>();
        inView->car = &car;
        inView->rig = car.dolly;
    }
}

}  // namespace Racer::Scenes
