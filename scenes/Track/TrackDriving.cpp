/*
 * Makes the player's car in two stages. MakePlayerCar assembles the object with its keys and
 * camera rig; StartPlayerCar needs a generated track and poses, builds, paints and starts it. Both
 * stages use the same look, so they agree on tiers and paint.
 */
#include "scenes/Track/TrackDriving.h"

#include "merge/CarBuilder.h"
#include "platform/runtime/GameObject.h"
#include "platform/spline/Spline.h"
#include "race/management/Nitro.h"
#include "race/simulation/Follower.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Track/CameraExtras.h"
#include "scenes/Track/RaceCarTemplate.h"
#include "scenes/Track/TrackKeys.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {
const RaceCarLook kPlayer{{5, 5, 5}, std::nullopt};
}  // namespace

RaceCar* MakePlayerCar() {
    GameObject* go = MakeRaceCar(kPlayer);
    go->name = Nitro::playerName;  // it collects the cans
    auto* car = go->GetComponent<RaceCar>();
    car->input = go->AddComponent<TrackKeys>();
    MakeChaseCamera(*car);
    AddCameraExtras(*car);
    return car;
}

void StartPlayerCar(RaceCar& car, Spline& track, float distance) {
    const CurveSample s = track.GetSampleAtDistance(distance);
    // The lift of 0.55 is along the world's up, even where the track slopes or banks.
    car.transform().SetPosition(s.location + Vector3(0, 0.55f, 0));
    car.transform().SetRotation(Math3D::LookRotation(s.tangent));
    car.track = &track;
    car.GetComponent<CarBuilder>()->Build(1);
    PaintBody(car.gameObject(), kPlayer);
    car.running = true;
    if (car.dolly) car.dolly->config->Synchronize();
}

}  // namespace Racer::Scenes
