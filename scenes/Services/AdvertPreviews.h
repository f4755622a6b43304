#pragma once
// The two kinds of house advert side by side, each drawn by the advert's own panel at a third
// of its size, with a button under each that plays a real one through the ads manager.
#include "platform/runtime/Transform.h"

namespace Racer {

namespace Scenes::Services {

void BuildAdvertPreviews(Platform::Transform& canvas);

}  // namespace Scenes::Services

}  // namespace Racer
