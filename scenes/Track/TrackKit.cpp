/*
 * Fills a RaceKit with callbacks that make the track, a car and its driver through the same
 * template functions the drawn scene uses.
 */
#include "scenes/Track/TrackKit.h"

#include <optional>

#include "race/simulation/AIDriver.h"
#include "race/simulation/RaceCar.h"
#include "scenes/Track/RaceCarTemplate.h"
#include "scenes/Track/TrackOpponent.h"
#include "scenes/Track/TrackScene.h"

namespace Racer::Scenes {

RaceKit TrackKit() {
    RaceKit kit;
    kit.makeEnvironment = [](int seed) { return MakeTrackSet(seed); };
    kit.makeCar = [](const std::array<int, 3>& tiers, int slot) {
        // No paint: nothing is drawn.
        auto* car = MakeRaceCar(RaceCarLook{tiers, std::nullopt})->GetComponent<RaceCar>();
        // Slot 0 is the player and any other slot an opponent. The name is set before the rig is
        // made because the rig copies it: slot 0 gets "Player Rig".
        car->gameObject().name = slot == 0 ? "Player" : "Opponent";
        GiveRescueRig(*car);
        return car;
    };
    kit.makeDriver = [](RaceCar& car) { return MakeDriver(car); };
    return kit;
}

}  // namespace Racer::Scenes
