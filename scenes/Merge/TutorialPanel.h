#pragma once
// The tutorial overlay of the workshop: one panel per step with its text and the place the
// hand points at, and the hand. The Basics chapter's panels point at the buy button, the first
// cell, the car, the income button and the second cell.
#include "platform/math/Types.h"

namespace Platform {
class Transform;
}

namespace Racer {
class TutorialScreen;
}

namespace Racer::Scenes {

// Screen places (reference pixels from the lower-left) the hand points at.
struct TutorialTargets {
    Platform::Vector2 buy, income, race, firstCell, secondCell, car;
};

TutorialScreen* BuildTutorialPanel(Platform::Transform& canvas, const TutorialTargets& at);

}  // namespace Racer::Scenes
