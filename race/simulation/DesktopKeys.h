#pragma once
// The desktop's driving keys laid over the touch steering the player chose: up (W) accelerates
// and left/right (A/D) steer. While none of them is held, the touch steering answers as if the
// keys were not there, so a player can go from the mouse to the keyboard and back at any moment.
//
// This is not the keyboard scheme of KeyboardInput (which wants both axes pressed before it
// accelerates): a desktop player expects up alone to drive.
#include "platform/runtime/Ref.h"
#include "ui/InputManager.h"

namespace Racer {

class DesktopKeys : public InputManager {
public:
    // The touch steering answering while no key is held; with none, the keys alone drive.
    Platform::Ref<InputManager> touch;

    float dx() const override;
    float dy() const override;
    bool action() const override;
    bool intent() const override;

    // True while a driving key is held, or the steering axis has not yet settled back to 0.
    bool keysActive() const { return active_; }

    void Update() override;

private:
    bool active_ = false;
    bool accelerate_ = false;
    float steer_ = 0;
};

}  // namespace Racer
