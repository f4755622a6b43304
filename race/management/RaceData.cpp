/*
 * Hands out a reference, so one caller's writes reach the next.
 */
#include "race/management/RaceData.h"

#include "platform/runtime/World.h"

namespace Racer {

RaceData& RaceData::Current() {
    return Platform::World::Current().Get<RaceData>();
}

}  // namespace Racer
