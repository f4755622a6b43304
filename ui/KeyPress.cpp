#include "ui/KeyPress.h"

#include "platform/input/Input.h"

namespace Racer {

void KeyPress::Update() {
    TapButton* b = button.get();
    if (!b) return;
    using Platform::Input;
    if (Input::captured()) {
        // Covered while held: the press is let go without firing, as a finger dragged off would be.
        if (held_) b->Release(false);
        held_ = false;
        return;
    }
    if (Input::GetKeyDown(key) && !held_ && b->isActiveAndEnabled() && b->isPressable() && (!when || when()) &&
        b->Check()) {
        b->Press();
        held_ = true;
    } else if (held_ && !Input::GetKey(key)) {
        held_ = false;
        b->Release(b->Check());
    }
}

}  // namespace Racer
