#pragma once
// The tutorial overlay of the workshop: one panel per step with its text and the place the
// hand points at, and the hand. The first chapter points at the buy button, the first cell, the
// car, the income button and the second cell; racing at the car (to be built up), the race
// button and the versus panel's accept button; the boosters at the car again (built up further
// for the rewards' offer) and the double-income reward.
// Steps that only pass through, or wait, have no hand.
#include "platform/math/Types.h"

namespace Platform {
class Transform;
}

namespace Racer {
class TutorialScreen;
}

namespace Racer::Scenes {

// A place the hand points at: `at` reference pixels from a point of the screen given as a
// fraction of its size (`anchor`, as the control there is anchored), so that the hand stays on
// its control on screens of any shape.
struct TutorialTarget {
    Platform::Vector2 anchor{0, 0};
    Platform::Vector2 at{0, 0};
};

struct TutorialTargets {
    TutorialTarget buy, income, race, firstCell, secondCell, car, accept, doubleIncome;
};

// Where the hand's picture sits from the point it shows: its fingertip is at its upper left.
inline const Platform::Vector2 handOffset{40, -70};

TutorialScreen* BuildTutorialPanel(Platform::Transform& canvas, const TutorialTargets& at);

}  // namespace Racer::Scenes
