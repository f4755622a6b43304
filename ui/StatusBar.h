#pragma once
// A fill bar with a lagging trace: the filler closes half its gap to the amount each frame,
// the trace follows the filler slowly while the filler is far from its target, leaving a
// visible trail behind a drop.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Image.h"

namespace Racer {

class StatusBar : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Image> filler, trace, background;
    void RequiredReferences(Platform::ReferenceCheck& check) const override { check.Require("filler", filler); }
    Platform::Color fillColor = Platform::Color::white();
    Platform::Color traceColor = Platform::Color::white();
    Platform::Color backgroundColor = Platform::Color::black();
    float _amount = 1;

    float amount() const { return _amount; }
    // Clamped to 0..1; a NaN leaves the amount as it was (reported once).
    void SetAmount(float value);

    void Awake() override;
    void Update() override;

private:
    bool warned_ = false;
};

}  // namespace Racer
