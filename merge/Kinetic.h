#pragma once
// Marks the moving decorations of a part model (a spinning fan, a turning rim). A part switches
// all of them on and off with itself, so a part lying disabled in a mount or on the grid is still.
#include "platform/runtime/Behaviour.h"

namespace Racer {

class Kinetic : public Platform::Behaviour {};

}  // namespace Racer
