#pragma once
// A dimming shield: takes every touch over it while enabled, and fades its overlay in when
// enabled and out when disabled.
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "ui/TouchReceiver.h"

namespace Racer {

class TouchGuard : public TouchReceiver {
public:
    Platform::Ref<Platform::UI::Image> overlay;
    float dimming = 0.5f;

    static constexpr float fadeTime = 0.25f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Racer
