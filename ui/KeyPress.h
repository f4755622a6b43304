#pragma once
// A key that works a tap button as a finger would: the key going down presses the button (if its
// checks allow), the key coming up releases it, which fires the button's press event. A button
// that is disabled, hidden or already pressed by a finger is left alone, and so is every key
// while an advert covers the screen: the player cannot see what the key would do.
#include <functional>

#include "platform/input/KeyCode.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "ui/TapButton.h"

namespace Racer {

class KeyPress : public Platform::Behaviour {
public:
    Platform::KeyCode key = Platform::KeyCode::Space;
    Platform::Ref<TapButton> button;
    // The key works the button only while this holds (none: whenever the button does). A button
    // may do more on a tap than a key press should, such as offering an advert.
    std::function<bool()> when;

    void RequiredReferences(Platform::ReferenceCheck& check) const override { check.Require("button", button); }
    void Update() override;
    void OnDisable() override { held_ = false; }

private:
    bool held_ = false;  // this key pressed the button, and its release is still to come
};

}  // namespace Racer
