#pragma once
// Layer-mask helpers. Layers wrap around at 32.
#include "platform/runtime/Component.h"
#include "platform/runtime/Transform.h"

namespace Racer {

namespace Utility::Layers {

bool Contains(int mask, int layer);
int Mask(int layer);
// The layer of the component's object.
int Layer(const Platform::Component& c);
// Puts `root` and everything under it on `layer`, so one camera sees all of it.
void SetRecursively(Platform::Transform& root, int layer);

}  // namespace Utility::Layers

}  // namespace Racer
