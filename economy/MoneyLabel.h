#pragma once
// What the wallet needs of the money label on the main screen. The presentation layer gives
// the concrete label (a screen text plus the value animations on its transform).
#include <functional>
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"

namespace Racer {

class MoneyLabel : public Platform::Behaviour {
public:
    virtual void SetText(const std::string& text) = 0;
    virtual void SetColor(const Platform::Color& color) = 0;
    // Finishes every animation running on the label's transform at once, running their
    // completion callbacks.
    virtual void CompleteAnimations() = 0;
    // Punches the transform's scale by `punch` over `duration` seconds with the given vibrato
    // and elasticity and out-cubic easing; `onComplete` runs when the punch ends.
    virtual void PunchScale(const Platform::Vector3& punch, float duration, int vibrato, float elasticity,
                            std::function<void()> onComplete) = 0;
};

// The floating amount: a component on the root of the wallet's `incomeFX` template.
class FloatingAmount : public Platform::Behaviour {
public:
    virtual void SetText(const std::string& text) = 0;
    virtual void SetAlpha(float alpha) = 0;
    // One sequence with out-circular easing over the whole: the local height moves to
    // `height` over 2 s; from time 0 the alpha fades to 1 over 0.2 s; from 1.5 s it fades to
    // 0 over 0.36 s. `onComplete` runs when the sequence ends.
    virtual void Rise(float height, std::function<void()> onComplete) = 0;
};

}  // namespace Racer
