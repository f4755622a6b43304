#pragma once
// Clicks when its push button is pressed (the button's own press event, so a greyed-out
// button, which never fires it, stays silent).
#include "audio/Sounds.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "ui/TapButton.h"

namespace Racer {

class ButtonSound : public Platform::Behaviour {
public:
    Platform::Ref<TapButton> button;
    Sound sound = Sound::Tap;

    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<TapButton> listened_;
    int listener_ = -1;
};

}  // namespace Racer
