/*
 * Makes the AI's car and gives AI control to whichever car asks for it. StartOpponentCar needs a
 * finished track: it poses, builds and paints the car, hands it to DriveByAI and only then sets it
 * running. MakeDriver also serves drivers without a track or rival, which DriveByAI fills in.
 */
#include "scenes/Track/TrackOpponent.h"

#include <memory>

#include "merge/CarBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "platform/spline/Spline.h"
#include "race/simulation/AIDriver.h"
#include "race/simulation/Follower.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceProgress.h"
#include "scenes/Track/NitroCanTemplate.h"
#include "scenes/Track/RaceCarTemplate.h"
#include "scenes/Track/TrackRails.h"
#include "scenes/Track/TrafficCarTemplate.h"

using namespace Platform;

namespace Racer::Scenes {

namespace {
const RaceCarLook kRival{{5, 5, 5}, kOpponentPaint};
}  // namespace

AIDriver* MakeDriver(RaceCar& car) {
    auto* driver = car.gameObject().AddComponent<AIDriver>();
    driver->car = &car;
    // `desire` and `avoid` are bit masks, one bit for each layer, while the two layers below are
    // plain layer numbers.
    driver->desire = 1 << kPickupLayer;  // it steers for the nitro cans in reach
    driver->avoid = 1 << kTrafficLayer;
    driver->ghostLayer = kGhostLayer;
    driver->regularLayer = kCarLayer;
    driver->adjust = {-4, 8};
    return driver;
}

void GiveRescueRig(RaceCar& car) {
    GameObject* rig = GameObject::Create(car.gameObject().name + " Rig");
    auto* dolly = rig->AddComponent<Follower>();
    dolly->config = std::make_shared<FollowerConfig>();
    // Nothing to film: the rig only carries the offsets the car writes.
    dolly->SetEnabled(false);
    // The car needs a rig with a config to write to, so the config is in place before the rig is
    // handed over.
    car.dolly = dolly;
}

void SetGhostCollisions() {
    Physics::IgnoreLayerCollision(kGhostLayer, kCarLayer);
    Physics::IgnoreLayerCollision(kGhostLayer, kGhostLayer);
}

RaceCar* MakeOpponentCar() {
    GameObject* go = MakeRaceCar(kRival);
    go->name = "Opponent";
    auto* car = go->GetComponent<RaceCar>();
    GiveRescueRig(*car);
    return car;
}

AIDriver* DriveByAI(RaceCar& car, RaceCar& rival, Spline& track) {
    AIDriver* driver = MakeDriver(car);
    driver->track = &track;
    driver->opponent = &rival;
    auto* progress = car.gameObject().AddComponent<CarProgress>();
    // The progress component sits on this car's object but follows the rival, so the driver's
    // `header` tells it about the other car.
    progress->car = &rival;
    driver->header = progress;
    // The previous input is switched off before it is replaced, so the keys no longer update; the
    // test keeps a driver from disabling itself.
    if (car.input && car.input.get() != driver) car.input->SetEnabled(false);
    car.input = driver;
    return driver;
}

void StartOpponentCar(RaceCar& car, RaceCar& player, Spline& track, float distance) {
    const CurveSample s = track.GetSampleAtDistance(distance);
    car.transform().SetPosition(s.location + s.binormal * kRivalGridSide + Vector3(0, 0.55f, 0));
    car.transform().SetRotation(Math3D::LookRotation(s.tangent));
    car.track = &track;
    car.GetComponent<CarBuilder>()->Build(1);
    PaintBody(car.gameObject(), kRival);
    DriveByAI(car, player, track);
    car.running = true;
}

}  // namespace Racer::Scenes
