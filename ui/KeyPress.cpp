#include "ui/KeyPress.h"

#include "platform/input/Input.h"

namespace Racer {

void KeyPress::Update() {
    TapButton* b = button.get();
    if (!b) return;
    using Platform::Input;
    if (Input::GetKeyDown(key) && !held_ && b->isActiveAndEnabled() &&
        b->isPressable() && b->Check()) {
        b->Press();
        held_ = true;
    } else if (held_ && !Input::GetKey(key)) {
        held_ = false;
        b->Release(b->Check());
    }
}

}  // namespace Racer
