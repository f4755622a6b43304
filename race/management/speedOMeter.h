#pragma once
// The speedometer: a speed arc, a boost arc, a trembling needle and the number, each smoothed
// per frame towards the car's speed (shown as the speed times 1.6754). The dial reads up to
// `fullScale` (shown units); the scene fits it to the car's real speeds.
#include "economy/Vehicle.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Racer {

class speedOMeter : public Platform::Behaviour {
public:
    static constexpr float unit = 1.6754f;

    Platform::Ref<Platform::UI::Image> filler, boost, needle;
    Platform::Ref<Platform::UI::Text> text;
    Platform::Ref<Vehicle> vehicle;
    float cmph = 0;
    float needlePoint = 90;
    float fullScale = 180;  // unless fitted to a car; the boost arc and the droop scale with it

    void Update() override;
};

}  // namespace Racer
