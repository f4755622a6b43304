#pragma once
// The small coloured dot of the connection status: green while the device is connected, red
// otherwise. On the object of the dot's image.
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/ui/Image.h"

namespace Racer {

class ConnectionIndicator : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UI::Image> indicator;
    Platform::Color red, green;

    void RequiredReferences(Platform::ReferenceCheck& check) const override { check.Require("indicator", indicator); }
    void Awake() override;
    void Update() override;
};

}  // namespace Racer
