#pragma once
// A red flash over the screen that fades out: each Damage adds to its intensity.
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"

namespace Racer {

class DamageScreen : public Platform::Behaviour {
public:
    float cooldown = 0.5f;
    Platform::Color tint{1, 0, 0, 1};
    float multiplier = 1;
    Platform::Ref<Platform::UI::Image> fx;
    float a = 0;

    void Damage(float factor);

    void Awake() override { Setup(); }
    void OnEnable() override { Setup(); }
    void Update() override;

private:
    void Setup();
};

}  // namespace Racer
