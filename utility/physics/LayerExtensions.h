#pragma once
// Layer-mask helpers. Layers wrap around at 32.
#include "platform/runtime/Component.h"

namespace Utility::Layers {

bool Contains(int mask, int layer);
int Mask(int layer);
// The layer of the component's object.
int Layer(const Engine::Component& c);

}  // namespace Utility::Layers
