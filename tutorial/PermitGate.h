#pragma once
// Keeps a push button greyed while its checks (the tutorial's permits among them) say no, and
// pressable again once they say yes. Cost buttons do this themselves every frame; a plain
// button such as the race button gets it from this component.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {

class TapButton;

class PermitGate : public Platform::Behaviour {
public:
    Platform::Ref<TapButton> button;

    void Update() override;
};

}  // namespace Racer
