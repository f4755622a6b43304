#pragma once
// The tutorial overlay of the workshop: one panel per step with its text and the place the
// hand points at, and the hand. The first chapter points at the buy button, the first cell, the
// car, the income button and the second cell; racing at the car (to be built up), the race
// button and the versus panel's accept button; the boosters at the car again (built up further
// for the rewards' offer) and the double-income reward.
// Steps that only pass through, or wait, have no hand.
#include <functional>
#include <utility>

#include "platform/math/Types.h"

namespace Platform {
class GameObject;
class Transform;
namespace UI {
class RectTransform;
}
}  // namespace Platform

namespace Racer {
class TutorialScreen;
}

namespace Racer::Scenes {

// A place the hand points at. A control of the screen panel is named by a lookup, asked while
// its step is shown, so the hand follows the control wherever it is laid out or moved (and finds
// one made later, such as a reward's button). A world object has no rectangle: it is given as
// `at` reference pixels from a point of the screen given as a fraction of its size (`anchor`),
// where the cameras show it on screens of any shape.
// A world object that moves on screen (the idle car as it surges) can also be named: the hand
// is then kept over it through the main camera, and the screen place only measures the drags
// that end on it.
struct TutorialTarget {
    std::function<Platform::UI::RectTransform*()> control;
    Platform::Vector2 anchor{0, 0};
    Platform::Vector2 at{0, 0};
    Platform::GameObject* object = nullptr;

    static TutorialTarget On(Platform::UI::RectTransform* c);
    static TutorialTarget Found(std::function<Platform::UI::RectTransform*()> find) { return {std::move(find)}; }
    static TutorialTarget OnScreen(Platform::Vector2 anchor, Platform::Vector2 at) { return {{}, anchor, at}; }
    static TutorialTarget Over(Platform::GameObject& o, Platform::Vector2 anchor, Platform::Vector2 at) {
        return {{}, anchor, at, &o};
    }
};

struct TutorialTargets {
    TutorialTarget buy, income, race, firstCell, secondCell, car, accept, doubleIncome;
};

// Where the hand's picture sits from the point it shows: its fingertip is at its upper left.
inline const Platform::Vector2 handOffset{40, -70};
// The point of the idle car the hand shows, above the car's origin on the road: its body.
inline const Platform::Vector2 carBodyOffset{0, 100};

// Each step's hand moves as the gesture it asks for: it taps a control, presses the car, or
// drags a blueprint from its cell to where it goes. The movement sits on a child of the step's
// hand anchor, which the hand glides to; the anchor itself stays on the control or object.

// The hand starts on the first step's control.
TutorialScreen* BuildTutorialPanel(Platform::Transform& canvas, const TutorialTargets& at);

}  // namespace Racer::Scenes
