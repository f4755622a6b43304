#pragma once
// How a race ended, as the race scene hands it back to the workshop.
#include <cstdint>

namespace Racer {

enum class RaceStatus : std::int32_t { Win = 0, Lose = 1, Forfeit = 2, None = 3 };

}  // namespace Racer
