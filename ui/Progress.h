#pragma once
// A plain fill bar: the amount goes straight into the fill image.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Image.h"

namespace Racer {

class Progress : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Image> fill;
    void RequiredReferences(Platform::ReferenceCheck& check) const override { check.Require("fill", fill); }
    float _amount = 0;

    float amount() const { return _amount; }
    // Clamped to 0..1 and written into the fill; a NaN leaves both as they were (reported once).
    void SetAmount(float value);

private:
    bool warned_ = false;
};

}  // namespace Racer
