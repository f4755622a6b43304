#include "scenes/Track/TrackKit.h"

#include <optional>

#include "race/management/Nitro.h"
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
        // The first car stands in the player's place: it collects the cans it drives through.
        car->gameObject().name = slot == 0 ? Nitro::playerName : "Opponent";
        GiveRescueRig(*car);
        return car;
    };
    kit.makeDriver = [](RaceCar& car) { return MakeDriver(car); };
    kit.placePickups = [](RaceEnvironment& env) { PlacePickups(env, nullptr); };
    return kit;
}

}  // namespace Racer::Scenes
