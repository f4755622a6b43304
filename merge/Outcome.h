#pragma once
// What mounting a blueprint did: merged into the mounted part (Apply, the surplus being the
// dropped blueprint) or replaced it (Swap, the surplus a new blueprint of the tier taken off,
// none when the mount was empty).
#include <cstdint>

#include "platform/runtime/Ref.h"

namespace Racer {

class Blueprint;

struct Outcome {
    enum class Action : std::int32_t { Swap = 0, Apply = 1 };

    Action action = Action::Swap;
    Platform::Ref<Blueprint> surplus;
};

}  // namespace Racer
