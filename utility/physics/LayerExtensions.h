#pragma once
// Layer-mask helpers. Layers wrap around at 32.
#include "platform/runtime/Component.h"

namespace Racer {

namespace Utility::Layers {

bool Contains(int mask, int layer);
int Mask(int layer);
// The layer of the component's object.
int Layer(const Platform::Component& c);

}  // namespace Utility::Layers

}  // namespace Racer
