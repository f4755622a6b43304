#include "world/Progression.h"

#include "utility/random/Randomly.h"

namespace Racer {

// The count keeps its default of 0, so a new record starts an empty stage.
Progression::Progression(int i, int l) : ID(Utility::Random::Randomly::Between(0, 9999)), placeID(i), level(l) {}

}  // namespace Racer
