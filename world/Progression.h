#pragma once
// The saved progress through the places: a player number that seeds the choice of opponents,
// the current place (growing without bound, taken modulo the number of places), the level and
// the levels completed in the current stage.
#include "platform/json/Json.h"

namespace Racer {

struct Progression {
    // Races and places a progression may count: far beyond any game, and far from overflow.
    static constexpr int maxProgress = 1'000'000;

    int ID = 0;
    int placeID = 0;
    int level = 1;
    int count = 0;

    Progression() = default;
    // Draws the player number from the engine's generator.
    Progression(int i, int l);
};
BR_JSON_RECORD(Progression, ID, placeID, level, count)

}  // namespace Racer
