#pragma once
// The on-screen joystick under the finger while driving: a ring where the touch began and a
// knob that follows the drag up to `knobRange` units from the ring's centre; a longer drag
// pulls the whole ring after the finger, damped the further it goes.
//
// The ring is placed in the root UI's space; without a root UI it is placed in its own
// parent's space (reported once).
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Image.h"

namespace Racer {

class JoystickUI : public Platform::Behaviour {
public:
    static constexpr float knobRange = 50;

    Platform::Ref<Platform::UI::Image> circle, indicator;
    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("circle", circle);
        check.Require("indicator", indicator);
    }

    // Where the ring and the knob go for a drag that began at `anchor` (in the ring's parent
    // space) and has moved `displacement` pixels since.
    struct Placement {
        Platform::Vector2 circle, indicator;
    };
    static Placement Place(Platform::Vector2 anchor, Platform::Vector2 displacement);

    void Update() override;
    void OnDisable() override;

private:
    void Show(bool visible);
    Platform::Vector2 AnchorInRoot();
    bool warned_ = false;
};

}  // namespace Racer
